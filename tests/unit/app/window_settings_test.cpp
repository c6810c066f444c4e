// The window's place and size survive a restart through the settings store; a damaged value is ignored.
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "support/temp_folder.h"

namespace lk::app {
namespace {

TEST(WindowSettingsTest, TheSavedWindowComesBackAndABadOneKeepsTheDefaults) {
  test::TempFolder dir;
  SetDataFolder(dir.Path());
  // The store is reopened after the folder changes, so that it reads the temp folder, where no
  // window has been saved yet.
  SettingsStore::ReopenGlobal();
  const DisplayOptions defaults;
  EXPECT_EQ(WithSavedWindow(defaults).x, kWindowCentered);

  WindowGeometry g;
  g.x = 120;
  g.y = 40;
  g.width = 600;
  g.height = 1000;
  g.fullscreen = true;
  SaveWindow(g);
  SettingsStore::ReopenGlobal();  // a restart
  DisplayOptions back = WithSavedWindow(defaults);
  EXPECT_EQ(back.x, 120);
  EXPECT_EQ(back.y, 40);
  EXPECT_EQ(back.width, 600);
  EXPECT_EQ(back.height, 1000);
  EXPECT_TRUE(back.fullscreen);

  // In turn: empty, too few fields, a 10 by 10 window, junk after the last field, and no numbers.
  // One bad field rejects the whole value: the third case has a usable x of 0, yet x stays
  // centered.
  for (const char* bad : {"", "1,2,3", "0,0,10,10,0", "0,0,600,1000,0junk", "a,b,c,d,e"}) {
    SettingsStore::Global().SetString(kWindowKey, bad);
    const DisplayOptions o = WithSavedWindow(defaults);
    EXPECT_EQ(o.width, defaults.width) << bad;
    EXPECT_EQ(o.x, kWindowCentered) << bad;
  }
  // The folder and the store are global, so they are put back before the temp folder goes.
  SetDataFolder("");
  SettingsStore::ReopenGlobal();
}

}  // namespace
}  // namespace lk::app
