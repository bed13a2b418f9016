#include "src/shared/trans_code.h"
