-- 10^8 iterations of a counter and a float accumulator; every 16th iteration writes the
-- accumulator into a 1,024-element local array. Prints acc + t[0]: 99995776.
local t = {}
for j = 0, 1023 do t[j] = 0 end
local i, acc = 0, 0.0
while i < 100000000 do
  i = i + 1
  acc = acc + 0.5
  if i & 15 == 0 then t[(i >> 4) & 1023] = acc end
end
print(string.format("%.0f", acc + t[0]))
