#include "app/project_data.h"
