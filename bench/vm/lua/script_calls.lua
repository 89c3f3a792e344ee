-- 10^7 calls of a three-argument function, s = add3(s, i, 1). Prints 50000015000000.
local function add3(a, b, c) return a + b + c end
local s, i = 0, 0
while i < 10000000 do
  i = i + 1
  s = add3(s, i, 1)
end
print(string.format("%.0f", s))
