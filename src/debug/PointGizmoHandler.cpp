/*
 * Registers the polygon corner holder with the engine's type registry.
 */
#include "debug/PointGizmoHandler.h"

#include "platform/data/TypeRegistry.h"

ENGINE_REGISTER(Veltrane::Utility::Triangulator::PointGizmoHandler);
