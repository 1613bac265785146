#pragma once
// One row per object kind that has a control class: how to make it. Adding a kind's control is
// one class and one row in ViewTable.cpp.
#include <span>

#include "core/model/Enums.h"
#include "core/model/KsObject.h"

class QWidget;

namespace ks {

class TKsControl;
struct TViewContext;

using TControlMaker = TKsControl* (*)(TKsObject& object, const TViewContext& context,
                                      QWidget* parent);

struct TViewRow {
  TObjectType Kind;
  TControlMaker Make;
};

template <class T>
TKsControl* MakeControl(TKsObject& object, const TViewContext& context, QWidget* parent) {
  return new T(object, context, parent);
}

// The maker of a kind's control, or null for a kind without a class of its own yet.
TControlMaker FindControlMaker(TObjectType kind);

}  // namespace ks
