/*
 * Passes a range, a value and an optional title on to a slider and a text; no copy is kept here,
 * so the slider is the one place that holds them.
 */
#include "debug/ZkDebuggerProgress.h"

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"

void ZkDebuggerProgress::Setup(const std::string& objectName, float maxValue, float value,
                               bool showTitle) {
  slider->SetMaxValue(maxValue);
  slider->SetValue(value);
  if (showTitle) title->SetText(objectName + " :");
  title->gameObject().SetActive(showTitle);
}

void ZkDebuggerProgress::SetValue(float value) {
  slider->SetValue(value);
}

void ZkDebuggerProgress::SetMaxValue(float maxValue) {
  slider->SetMaxValue(maxValue);
}

ENGINE_REGISTER(ZkDebuggerProgress);
