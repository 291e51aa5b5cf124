/*
 * Defines the shared scan record; its list pointers start out null.
 */
#include "scan/ScanContext.h"

TScanContext ScanContext;
