/*
 * Registers the hierarchy marker with the engine's type registry.
 */
#include "debug/HierarchyHighlighter.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Scripts::Utility::HierarchyHighlighter);
