#include "components/KeyPress.h"
