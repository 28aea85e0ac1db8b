#include "debug/HierarchyHighlighter.h"

#include "platform/data/TypeRegistry.h"

ENGINE_COMPONENT(Scripts::Utility::HierarchyHighlighter);
