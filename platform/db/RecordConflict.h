#pragma once

#include "DBException.h"

// The refusal of a write that finds its record changed or deleted by another user since it
// was read (CDBException::isChangedByAnotherUser), in the words every such write uses: a
// recordset's row no longer found, a designed field's column changed under it.
CDBException ChangedByAnotherUser();
