#pragma once
// The item commands of level flowcharts: check the held item's kind and use it up (ItemInteraction),
// take it for a close-up (ItemShowPanel), put it back into its slot (SetPickItemPos) and go on only when
// the bar has room (JudgeSlot).
#include <cstdint>
#include <string>

#include "flow/command.h"
#include "game/inventory/item_type.h"

namespace lk::game {

/// Held item of itemType: one unit is used up and the block goes on. Another kind with IsMultiple: the
/// block goes on at SpecialIndex (the next check of a chain). Otherwise the item goes back to the bar and
/// the block stops.
class ItemInteractionByFlow : public Command {
 public:
  ItemType itemType = ItemType::d_sdt;  // 该物体的物品类型
  bool IsMultiple = false;              // 是否多个物品类型交互
  int32_t SpecialIndex = 0;             // 多个交互类型时跳到指定索引

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ItemInteractionByFlow>& t);
};

/// Held item of itemType: it is taken for display (not held, deactivated, every slot tappable) and the
/// block goes on; otherwise the block stops.
class ItemShowPanel : public Command {
 public:
  ItemType itemType = ItemType::d_sdt;  // 该物体的物品类型

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ItemShowPanel>& t);
};

/// Puts the held item back into the first slot of its kind (and shows that slot's view); always goes on.
class SetPickItemPos : public Command {
 public:
  void OnEnter() override;
};

/// Goes on when the bar has an empty slot, else stops the block (a stack that could grow is no room).
class JudgeSlot : public Command {
 public:
  void OnEnter() override;
};

}  // namespace lk::game
