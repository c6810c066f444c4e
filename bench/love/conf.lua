-- The LÖVE twin of latchkey's sprite stress scene, for bench/compare. Modes (arguments after the folder):
--   stress SPRITES FRAMES WARMUP   vsync off, no sleep between frames
--   empty FRAMES                   an empty game drawn every frame as LÖVE's own loop does (0: until closed)
local function mode()
  for _, a in ipairs(arg or {}) do
    if a == "stress" or a == "empty" then return a end
  end
  return "empty"
end

function love.conf(t)
  t.identity = "latchkey-bench"
  t.window.title = "love twin"
  t.window.width = 540
  t.window.height = 960
  t.window.vsync = mode() == "stress" and 0 or 1
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
