-- See conf.lua for the modes. The stress mode prints "bench: frame-ms M", the median frame time after the
-- warm-up.
local kWidth, kHeight, kCell, kCells = 540, 960, 16, 4

local function makeAtlas()
  local palette = { { 0xe4, 0x57, 0x2e }, { 0xf3, 0xa7, 0x12 }, { 0x29, 0x33, 0x5c }, { 0x4c, 0x95, 0x6c },
    { 0xa8, 0x57, 0x7e }, { 0x9f, 0xb7, 0xd9 }, { 0xb9, 0xd3, 0xc2 }, { 0xe8, 0xc9, 0xa0 } }
  local data = love.image.newImageData(kCell * kCells, kCell * kCells)
  for cell = 0, kCells * kCells - 1 do
    local c = palette[cell % 8 + 1]
    local ox, oy = (cell % kCells) * kCell, math.floor(cell / kCells) * kCell
    for y = 0, kCell - 1 do
      for x = 0, kCell - 1 do
        local dx, dy = x + 0.5 - kCell / 2, y + 0.5 - kCell / 2
        local d = math.sqrt(dx * dx + dy * dy)
        if d <= kCell / 2 then
          if d > kCell / 2 - 1.5 then
            data:setPixel(ox + x, oy + y, 0x2b / 255, 0x22 / 255, 0x33 / 255, 1)
          else
            data:setPixel(ox + x, oy + y, c[1] / 255, c[2] / 255, c[3] / 255, 1)
          end
        end
      end
    end
  end
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")
  return image
end

-- The same generator as the other contestants, so the dots start and move alike.
local seed = 12345
local function nextRandom()
  seed = (seed * 1664525 + 1013904223) % 4294967296
  return math.floor(seed / 256) / 16777216
end

local mode, sprites, frames, warmup = "empty", 0, 0, 0
local image, quads, dots = nil, {}, {}

function love.load(args)
  mode = args[1] or "empty"
  if mode == "stress" then
    sprites = tonumber(args[2]) or 1000
    frames = tonumber(args[3]) or 300
    warmup = tonumber(args[4]) or 30
  else
    frames = tonumber(args[2]) or 0
  end
  if sprites > 0 then
    image = makeAtlas()
    for cell = 0, kCells * kCells - 1 do
      quads[cell] = love.graphics.newQuad((cell % kCells) * kCell, math.floor(cell / kCells) * kCell, kCell, kCell,
        image:getDimensions())
    end
    for i = 1, sprites do
      local x, y = nextRandom() * (kWidth - kCell), nextRandom() * (kHeight - kCell)
      local angle, speed = nextRandom() * 6.2831853, 50 + nextRandom() * 150
      dots[i] = { x = x, y = y, vx = math.cos(angle) * speed, vy = math.sin(angle) * speed, cell = (i - 1) % 16 }
    end
  end
end

local function step(dt)
  local maxX, maxY = kWidth - kCell, kHeight - kCell
  for i = 1, #dots do
    local d = dots[i]
    d.x = d.x + d.vx * dt
    d.y = d.y + d.vy * dt
    if d.x < 0 or d.x > maxX then d.vx = -d.vx; d.x = math.max(0, math.min(maxX, d.x)) end
    if d.y < 0 or d.y > maxY then d.vy = -d.vy; d.y = math.max(0, math.min(maxY, d.y)) end
  end
end

local function draw()
  for i = 1, #dots do
    local d = dots[i]
    love.graphics.draw(image, quads[d.cell], d.x, d.y)
  end
end

function love.run()
  love.load(love.arg.parseGameArguments(arg))
  local times, frame = {}, 0
  local last = love.timer.getTime()
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    step(1 / 60)
    love.graphics.origin()
    love.graphics.clear(48 / 255, 77 / 255, 120 / 255, 1)
    draw()
    love.graphics.present()
    local now = love.timer.getTime()
    if frame >= warmup then times[#times + 1] = (now - last) * 1000 end
    last = now
    frame = frame + 1
    -- LÖVE's own loop sleeps a millisecond a frame; the stress mode measures the work alone.
    if mode ~= "stress" then love.timer.sleep(0.001) end
    if frames > 0 and frame >= warmup + frames then
      if mode == "stress" then
        table.sort(times)
        io.stdout:write(string.format("bench: frame-ms %.3f\n", times[math.floor(#times / 2) + 1]))
        io.stdout:flush()
      end
      return 0
    end
  end
end
