/*
 * Maps the calling instance's sprite to a small script array through a constant table. Each row
 * holds the sprites it serves, the sprite of the pieces and a pointer to a throw shape that
 * several rows may share, so editing one shape changes every row that points at it. The script
 * turns the sprite into a key, the lookup turns the key into a row or null, and the row's numbers
 * are copied out.
 */
#include <array>
#include <cstdint>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/world/sprite_rows.h"

// What a breakable prop flies apart into, decided by its sprite: the sprite whose frames are the
// pieces and the shape of the throw. Most props share one of a few throws; only a few bleed.
namespace vornak::game {
namespace {

constexpr double kNoPieces = -1;

/// The shape of a throw: fan width in degrees, force per point of knock-back, puddle size.
struct Throw {
    // Given to scr_asset_break as its spread, this is divided by the piece sprite's frame count:
    // 120 over six frames sets the pieces 20 degrees apart before jitter.
    double spreadArc;
    double forceFactor;
    double bloodSize;
};

constexpr Throw kWide02{120, 0.2, 0};
constexpr Throw kWide05{120, 0.5, 0};
constexpr Throw kHalf025{180, 0.25, 0};
constexpr Throw kHalf03{180, 0.3, 0};
constexpr Throw kBroad025{280, 0.25, 0};
constexpr Throw kHalf045{180, 0.45, 0};
constexpr Throw kHalf035{180, 0.35, 0};
constexpr Throw kWide025{120, 0.25, 0};
constexpr Throw kWide03{120, 0.3, 0};
constexpr Throw kStatue{90, 0.25, 0};
// The number in these three names is the sprite that breaks, not its pieces: 1729 breaks into
// 1730, but 1732 into 1731.
constexpr Throw kBleeding1728{100, 0.45, 0.1};
constexpr Throw kBleeding1729{160, 0.55, 0.1};
constexpr Throw kBleeding1732{80, 0.35, 0.2};

struct BreakRow {
    const Throw* shape;
    double pieceSprite;
    // One or two sprites that break alike; a sprite that needs other pieces or another shape needs
    // its own row.
    SpriteKeys<2> keys;
};

const std::array kBreakRows{
    BreakRow{&kWide02, 1047, {627}},        BreakRow{&kWide02, 1047, {628}},
    BreakRow{&kWide02, 1076, {631}},        BreakRow{&kWide02, 1077, {632}},
    BreakRow{&kWide02, 1078, {633}},        BreakRow{&kWide02, 1079, {634}},
    BreakRow{&kWide02, 1080, {635}},        BreakRow{&kWide02, 1081, {636}},
    BreakRow{&kWide02, 1082, {637}},        BreakRow{&kWide02, 1083, {638}},
    BreakRow{&kWide02, 1084, {639}},        BreakRow{&kWide02, 1085, {640}},
    BreakRow{&kWide02, 1086, {641}},        BreakRow{&kWide02, 1076, {642}},
    BreakRow{&kWide02, 1067, {1066}},       BreakRow{&kWide02, 1069, {1068}},
    BreakRow{&kWide02, 1053, {1768, 1769}}, BreakRow{&kWide02, 1054, {1770}},
    BreakRow{&kWide05, 1046, {238}},        BreakRow{&kWide05, 1050, {239}},
    BreakRow{&kWide05, 1051, {240}},        BreakRow{&kWide05, 1056, {629}},
    BreakRow{&kWide05, 1056, {630}},        BreakRow{&kWide05, 1057, {643}},
    BreakRow{&kWide05, 1059, {1058}},       BreakRow{&kWide05, 1061, {1060}},
    BreakRow{&kWide05, 1063, {1062}},       BreakRow{&kWide05, 1065, {1064}},
    BreakRow{&kWide05, 1071, {1070}},       BreakRow{&kWide05, 1073, {1072}},
    BreakRow{&kWide05, 1075, {1074}},       BreakRow{&kWide05, 1726, {1723}},
    BreakRow{&kWide05, 1727, {1724}},       BreakRow{&kWide05, 1727, {1725}},
    BreakRow{&kHalf025, 1089, {257}},       BreakRow{&kHalf025, 1089, {258}},
    BreakRow{&kHalf025, 1089, {259}},       BreakRow{&kHalf025, 1089, {260}},
    BreakRow{&kHalf025, 1055, {744}},       BreakRow{&kHalf025, 1090, {745}},
    BreakRow{&kHalf025, 1718, {1717}},      BreakRow{&kHalf03, 1047, {170, 171}},
    BreakRow{&kBroad025, 1049, {178, 235}}, BreakRow{&kHalf045, 1722, {1719, 1720}},
    BreakRow{&kHalf035, 1052, {236}},       BreakRow{&kWide025, 1088, {1087}},
    BreakRow{&kWide03, 1056, {237}},        BreakRow{&kStatue, 1716, {1715}},
    BreakRow{&kBleeding1728, 1048, {1728}}, BreakRow{&kBleeding1729, 1730, {1729}},
    BreakRow{&kBleeding1732, 1731, {1732}},
};

const BreakRow* BreakRowOf(int32_t key) {
    // Built from the rows on the first call and kept for all later ones.
    static const auto table = SpriteRows_Index(kBreakRows);
    // A negative key has to be caught before the cast, which would turn it into a huge index.
    return key < 0 ? nullptr : table[static_cast<size_t>(key)];
}

} // namespace

// scr_asset_break_data(): the caller's sprite's [piece_sprite, spread_arc, force_factor,
// create_blood_size]; [-1] alone for a sprite that does not break into pieces
RValue& scr_asset_break_data(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_asset_break_data", self, other, argc, args);
    code.Line(1);
    const BreakRow* row = BreakRowOf(SpriteRows_Key(code.Self(var::sprite_index)));
    Value record;
    code.Line(2);
    if (row == nullptr) {
        // Element 0 is the only one set here, so a caller must test it for -1 before reading
        // elements 1 to 3.
        record.set(0, kNoPieces);
        return code.Return(result, record);
    }
    code.Line(3);
    // Callers read these by position, so the order is fixed: sprite 1769 shares its row with 1768
    // and gives [1053, 120, 0.2, 0], while 1728 gives [1048, 100, 0.45, 0.1].
    record.set(0, row->pieceSprite);
    record.set(1, row->shape->spreadArc);
    record.set(2, row->shape->forceFactor);
    record.set(3, row->shape->bloodSize);
    return code.Return(result, record);
}

} // namespace vornak::game
