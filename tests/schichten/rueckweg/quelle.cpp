// A source that reaches past its include root by a relative name.
#include "../lab/terrix.h"
