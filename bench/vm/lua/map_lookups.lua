-- 10^7 look-ups in a table of 1,000 string keys taken round-robin from an array; the values are
-- 1..1000. Prints their sum: 5005000000.
local keys, m = {}, {}
for j = 0, 999 do
  keys[j] = "key" .. j
  m[keys[j]] = j + 1
end
local s, i = 0, 0
while i < 10000000 do
  s = s + m[keys[i % 1000]]
  i = i + 1
end
print(string.format("%.0f", s))
