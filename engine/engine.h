#pragma once
// The analysis engine: shared state and steps.
