#include "platform/log/Log.h"
int main() { engine::log::Info("Veltrane"); return 0; }
