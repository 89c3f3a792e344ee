/*
 * Describes the guns and crossbows as constant rows and writes a range of them into the caller's
 * RecordBuilder. The frame lists come first because the rows refer to them through spans instead
 * of holding copies. What is common to the whole group, namely the text section, the kind and the
 * cell size, is added while building. As with the melee table, rows are chosen by position and
 * each one is finished before the next begins.
 */
#include <array>
#include <span>

#include "game/items/item_catalogue.h"
#include "game_content.h"

// The firearms and crossbows, in the order of `base_items`: shot values and the recoil and
// reload animation each record owns.
namespace vornak::game {
namespace {

// The number in each list's name is the id of the row that uses it. Lists differ in length, from
// three frames to nine, and the span in the row carries that length. They must stay at namespace
// scope, since a span does not keep its array alive. This is the only list with a frame whose last
// value is 1.
constexpr FirearmFrame kShot1[] = {{-45, 0, 9, 10, 0},  {-85, 40, 4, 10, 1}, {-70, 25, 5, 10, 0},
                                   {-60, 15, 7, 10, 0}, {-45, 0, 8, 10, 0},  {-45, 0, 9, 10, 0}};
constexpr FirearmFrame kShot37[] = {{-24, -3, 8, 11, 0}, {-33, 15, 6, 11, 0}, {-24, 8, 8, 9, 0}};
constexpr FirearmFrame kShot38[] = {{-24, -3, 8, 11, 0}, {-9, 17, 6, 11, 0}, {-24, 6, 8, 9, 0}};
constexpr FirearmFrame kShot39[] = {
    {-24, -3, 8, 11, 0}, {-13, 27, 6, 12, 0}, {-20, 27, 9, 9, 0}, {-25, 12, 9, 8, 0}, {-31, 2, 8, 10, 0}};
constexpr FirearmFrame kShot78[] = {
    {-9, 0, 10, 9, 0}, {-11, 30, 6, 10, 0}, {-3, 22, 7, 9, 0}, {-12, 7, 8, 9, 0}};
constexpr FirearmFrame kShot79[] = {{-9, 1, 10, 9, 0}, {-11, 30, 6, 10, 0}, {-11, 22, 6, 10, 0},
                                    {-3, 12, 7, 9, 0}, {-12, 7, 8, 9, 0},   {-12, 0, 8, 10, 0},
                                    {-6, -1, 9, 9, 0}};
constexpr FirearmFrame kShot80[] = {{-9, 1, 10, 9, 0},   {-2, 33, 6, 9, 0}, {-22, 35, 7, 9, 0},
                                    {-3, 12, 7, 9, 0},   {-12, 7, 8, 9, 0}, {-12, 3, 8, 9, 0},
                                    {-12, -2, 8, 10, 0}, {-9, -9, 9, 8, 0}};
constexpr FirearmFrame kShot84[] = {{-12, 0, 11, 10, 0}, {-21, 29, 7, 10, 0}, {-11, 30, 8, 9, 0},
                                    {-11, 17, 8, 9, 0},  {-5, 6, 8, 11, 0},   {-13, 0, 8, 11, 0}};
// The last two frames are equal, so the list counts five frames but shows four different poses.
constexpr FirearmFrame kShot85[] = {
    {-9, 1, 10, 9, 0}, {-22, 35, 7, 9, 0}, {-12, 7, 8, 9, 0}, {-12, -2, 8, 10, 0}, {-12, -2, 8, 10, 0}};
constexpr FirearmFrame kShot86[] = {{-9, -4, 10, 11, 0}, {-22, 22, 7, 10, 0}, {-21, 13, 8, 11, 0},
                                    {-12, 4, 8, 9, 0},   {-12, -1, 8, 9, 0},  {-12, -1, 8, 10, 0},
                                    {-12, -4, 8, 10, 0}};
constexpr FirearmFrame kShot87[] = {{-6, -1, 9, 10, 0},  {-52, 49, 6, 10, 0}, {-42, 37, 7, 12, 0},
                                    {-20, 22, 8, 10, 0}, {-20, 17, 8, 11, 0}, {-21, 13, 8, 11, 0},
                                    {-17, 4, 9, 9, 0},   {-14, -1, 9, 10, 0}, {-12, -1, 8, 10, 0}};

/// Gamepad vibration of a shot: strength, hold, fade.
using Vibration = std::array<double, 3>;

// Filled by position, with a long run of doubles in the middle that the compiler cannot tell
// apart. Check a new row against the column list above the table.
struct RangedRow {
    int32_t id;
    // Only the key; the "Guns" section is added when the record is built. Flavour keys are shared
    // by weapon family, so many rows name the same one.
    const char* name;
    const char* flavour;
    double icon;
    double held;
    // Damage of one bullet. The description panel multiplies an item's total damage by its bullets
    // per shot, so 5 with 4 bullets counts as 20.
    double damage;
    double slots;
    SocketLayout sockets;
    double bullets;
    // Zero in every row that fires one bullet and above zero in every row that fires several, so
    // raising a bullet count calls for a separation too.
    double separation;
    double recoil;
    double reach;
    double tip;
    double sound;
    // Lets rows share one sound and still differ: ids 38 and 39 use the same sound, and only 39
    // sets a pitch, 0.9. Empty means the row states no pitch, which is not the same entry as 1.
    Optional pitch;
    // The three crossbows have 0 here, and also for recoil and camera kick.
    double noise;
    double kick;
    Vibration vibration;
    // A view of one of the lists above, not a copy, so editing a list changes the weapon that
    // refers to it.
    std::span<const FirearmFrame> frames;
};

// Shared by all rows with two rune slots. The only other layout is the single centred socket of id
// 37, which has one slot; keep the slot count and the number of offsets equal.
constexpr SocketLayout kTwoSockets = Sockets({{-11, 3}, {7, 0}});

// id, name and flavour keys, icon, held sprite, physical damage, rune slots and offsets, bullets,
// separation, recoil, reach, muzzle distance, sound, pitch, noise, camera kick, vibration, frames
constexpr std::array<RangedRow, kRangedCount> kRanged{{
    {1,
     "trusty_blaster",
     "shotguns_flavor",
     spr::spr_1772,
     spr::spr_1183,
     5,
     2,
     kTwoSockets,
     4,
     11.25,
     12,
     260,
     12,
     snd::snd_457,
     {},
     2,
     32,
     {1, 3, 0.75},
     kShot1},
    {37,
     "sentinels_sidearm",
     "rifles_flavor",
     spr::spr_1803,
     spr::spr_1198,
     20,
     1,
     Sockets({{0, 0}}),
     1,
     0,
     8,
     320,
     14,
     snd::snd_461,
     {},
     1,
     8,
     {0.75, 2, 0.75},
     kShot37},
    {38,
     "parade_rifle",
     "rifles_flavor",
     spr::spr_1804,
     spr::spr_1199,
     25,
     2,
     kTwoSockets,
     1,
     0,
     2,
     420,
     18,
     snd::snd_459,
     {},
     2,
     12,
     {1, 3, 0.75},
     kShot38},
    {39,
     "krombis_musket",
     "rifles_flavor",
     spr::spr_1805,
     spr::spr_1200,
     30,
     2,
     kTwoSockets,
     1,
     0,
     2,
     480,
     18,
     snd::snd_459,
     0.9,
     2,
     15,
     {1, 4, 0.75},
     kShot39},
    {78,
     "short_barreled_pounder",
     "shotguns_flavor",
     spr::spr_1810,
     spr::spr_1211,
     6,
     2,
     kTwoSockets,
     4,
     14,
     22,
     164,
     12,
     snd::snd_457,
     0.9,
     1.8,
     20,
     {1, 4, 0.65},
     kShot78},
    {79,
     "lacerator",
     "shotguns_flavor",
     spr::spr_1811,
     spr::spr_1212,
     11,
     2,
     kTwoSockets,
     4,
     6,
     18,
     164,
     12,
     snd::snd_466,
     0.9,
     2.3,
     32,
     {1, 2, 0.85},
     kShot79},
    {80,
     "trusty_blaster",
     "shotguns_flavor",
     spr::spr_1812,
     spr::spr_1213,
     9,
     2,
     kTwoSockets,
     6,
     27,
     32,
     148,
     12,
     snd::snd_465,
     1,
     2.5,
     28,
     {1, 4, 0.65},
     kShot80},
    {84,
     "long_ranger",
     "rifles_flavor",
     spr::spr_1813,
     spr::spr_1214,
     40,
     2,
     kTwoSockets,
     1,
     0,
     2,
     480,
     18,
     snd::snd_464,
     0.95,
     2,
     18,
     {1, 4, 0.75},
     kShot84},
    {85,
     "bow_of_ire",
     "crossbows_flavor",
     spr::spr_1814,
     spr::spr_1216,
     35,
     2,
     kTwoSockets,
     1,
     0,
     0,
     480,
     18,
     snd::snd_467,
     1,
     0,
     0,
     {0.8, 2, 0.75},
     kShot85},
    {86,
     "double_crescent",
     "crossbows_flavor",
     spr::spr_1815,
     spr::spr_1217,
     25,
     2,
     kTwoSockets,
     2,
     4,
     0,
     360,
     18,
     snd::snd_467,
     1,
     0,
     0,
     {0.8, 2, 0.85},
     kShot86},
    {87,
     "irean_impalor",
     "crossbows_flavor",
     spr::spr_1816,
     spr::spr_1218,
     80,
     2,
     kTwoSockets,
     1,
     0,
     0,
     640,
     18,
     snd::snd_467,
     1,
     0,
     0,
     {1.2, 4, 0.75},
     kShot87},
}};

// Every weapon here takes two cells across and one down. One of another size would need its own
// fields in the row.
constexpr double kWidth = 2;
constexpr double kHeight = 1;

// Writes one row as one record between Begin and Finish. Properties are sent in a different order
// from the row's members, so match them by name: kick becomes the screenshake property and reach
// the ranged length. Physical is the only damage type written, so a firearm with fire damage, say,
// would need a new field and a new call.
void BuildRanged(RecordBuilder& builder, const RangedRow& row) {
    builder.Begin(row.id, {"Guns", row.name}, {"Guns", row.flavour}, item_kind::kRanged, kWidth, kHeight,
                  row.icon);
    builder.Real(item_property::kWeaponSprite, row.held);
    builder.Real(item_property::kDamagePhysical, row.damage);
    builder.Real(item_property::kRuneSlots, row.slots);
    builder.Offsets(item_property::kSocketPositions, row.sockets);
    builder.Numbers(item_property::kFirearmVibration, row.vibration);
    builder.Frames(item_property::kFirearmAnimation, row.frames);
    builder.Real(item_property::kBulletsShot, row.bullets);
    builder.Real(item_property::kRecoil, row.recoil);
    builder.Real(item_property::kFirearmSound, row.sound);
    builder.Real(item_property::kNoise, row.noise);
    builder.Real(item_property::kScreenshake, row.kick);
    builder.Real(item_property::kBulletSeparation, row.separation);
    builder.Real(item_property::kFirearmTip, row.tip);
    builder.Real(item_property::kRangedLength, row.reach);
    builder.Real(item_property::kSoundPitch, row.pitch);
    builder.Finish();
}

} // namespace

// Takes a half-open range of table positions: 1 and 4 build ids 37, 38 and 39. The caller must
// keep last within kRangedCount, as the index is used unchecked.
void Catalogue_BuildRanged(RecordBuilder& builder, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
        BuildRanged(builder, kRanged[i]);
}

} // namespace vornak::game
