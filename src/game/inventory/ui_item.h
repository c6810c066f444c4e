#pragma once
// An item view: the picture and count of one slot of the bar. The held item carries one too, where
// only the record it names matters.
#include <cstdint>
#include <memory>

#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/inventory/item_base.h"

namespace lk::game {

class UIItem : public Component {
 public:
  std::shared_ptr<ItemBase> Item;  // the record shown, shared with the catalogue; none when unset
  int32_t Amount = 0;              // units in this slot
  Ref<Image> item_Img;             // the picture; taken from the view's own object on first use
  Ref<Text> amount_Text;           // the count label; the first text on the view or beneath, on first use

  /// The picture (the image on the view's own object unless set).
  Image* Item_Img();
  /// The count label (the first text on the view or beneath it unless set).
  Text* Amount_Text();

  /// Shows a record with a count: scale 1, its picture at natural size (0.6 scale for a large one), the
  /// got-item panel for a NeedShow record (unless the held record is of the same kind), no count label.
  void SetItem(const std::shared_ptr<ItemBase>& item, int amount);
  /// Adds n units; the label shows the count from 2 units on.
  void AddAmount(int n);
  /// Takes n units away; the label shows the count from 2 units on, empty below.
  void ReduceAmount(int n);
  /// Deactivates the view's object.
  void HideItem();
  /// Activates the view's object.
  void ShowItem();
  /// Sets the view's local position.
  void SetLocalPos(Vec3 position);
  /// True when the count label is not empty (the view shows two or more units).
  bool IsItemMulti();

  static void Reflect(TypeBuilder<UIItem>& t);

 private:
  void ShowAmount();
};

}  // namespace lk::game
