#pragma once
// The project's data: every input of the current project.
