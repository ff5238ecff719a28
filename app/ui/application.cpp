#include "app/ui/application.h"
