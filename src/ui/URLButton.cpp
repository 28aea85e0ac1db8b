/*
 * Passes the stored address to the URL opener and ignores the result.
 */
#include "ui/URLButton.h"

#include "platform/data/TypeRegistry.h"
#include "platform/os/UrlOpener.h"

void URLButton::Click() {
  engine::UrlOpener::Open(url);
}

ENGINE_REGISTER(URLButton);
