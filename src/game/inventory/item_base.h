#pragma once
// One entry of the item catalogue "Jsons/Item", and the reader of that file. Records are made only by
// the reader and shared: the catalogue owns them, the bar's views and the held item point at them.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/inventory/item_type.h"

namespace lk::game {

struct ItemBase {
  int32_t ID = 0;                                   // the id scene objects and the bar use
  std::string Name;                                 // the sprite's name in its atlas
  std::string Sprite;                               // the atlas's resource path
  game::ItemType ItemType = game::ItemType::d_sdt;  // what pick-and-use rules compare
  std::string Description;                          // kept with the record; nothing reads it
  bool NeedShow = false;                            // storing it opens the got-item panel

  ItemBase() = default;
  /// A record from its six values, in file order.
  ItemBase(int32_t id, std::string name, std::string sprite, game::ItemType itemType, std::string des,
           bool needShow)
      : ID(id),
        Name(std::move(name)),
        Sprite(std::move(sprite)),
        ItemType(itemType),
        Description(std::move(des)),
        NeedShow(needShow) {}
};

using ItemList = std::vector<std::shared_ptr<ItemBase>>;

/// Reads the item file's array into `out`, element by element in order. The first bad element (a missing
/// key, a value of the wrong JSON type, an unknown kind name) ends the read: the records before it stay,
/// and the returned text says what was wrong; "" when every element was read.
std::string ParseItemList(const nlohmann::json& array, ItemList& out);

/// The item's picture, through the interface's sprite-atlas cache (atlas path first, sprite name second);
/// none (logged) without the cache or when the atlas lacks the sprite.
std::shared_ptr<lk::Sprite> LoadItemSprite(const ItemBase& item);

/// True when a sprite's bounds pass 0.45 world units from its centre on either axis: such items are
/// shown at 0.6 scale.
bool IsLargeItemSprite(const lk::Sprite* sprite);

/// The extent past which an item picture counts as large, and the scale large pictures get.
inline constexpr float kLargeItemExtent = 0.45f;
inline constexpr float kLargeItemScale = 0.6f;

}  // namespace lk::game
