#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

#include "game/facade/game_code.h"
#include "game/items/item_keys.h"

// The item database's catalogue: one data row per item kind, turned into records by one builder.
namespace vornak::game {

namespace item_property {
inline constexpr double kSocketPositions = 5;
inline constexpr double kSocketImage = 6;
inline constexpr double kWeaponSprite = 17;
inline constexpr double kAttackSpeed = 18;
inline constexpr double kAttackSpeedBonus = 19;
inline constexpr double kWeaponRange = 20;
inline constexpr double kLightChain = 21;
inline constexpr double kHeavyChain = 22;
inline constexpr double kStaminaBonus = 23;
inline constexpr double kStaminaDrain = 25;
inline constexpr double kStaminaDrainHeavy = 26;
inline constexpr double kDamagePhysical = 28;
inline constexpr double kFirearmVibration = 52;
inline constexpr double kFirearmAnimation = 53;
inline constexpr double kBulletsShot = 54;
inline constexpr double kRecoil = 55;
inline constexpr double kFirearmSound = 56;
inline constexpr double kNoise = 57;
inline constexpr double kScreenshake = 58;
inline constexpr double kBulletSeparation = 59;
inline constexpr double kFirearmTip = 60;
inline constexpr double kRangedLength = 61;
inline constexpr double kSoundPitch = 62;
inline constexpr double kLootScale = 63;
inline constexpr double kParryAnimation = 65;
inline constexpr double kRecoveryAnimation = 66;
inline constexpr double kHealthOnKill = 67;
inline constexpr double kSanityOnKill = 68;
} // namespace item_property

/// The width and height, in inventory cells, of the small items: consumables, runes and relics.
inline constexpr double kSmallItemCells = 1;

/// A record's name or flavour: a localisation key of a section, or (no section) a literal text.
struct CatalogueText {
    const char* section;
    const char* text;
};
constexpr CatalogueText Literal(const char* text) {
    return {nullptr, text};
}

/// A short list of small numbers (attack chains of `player_animations` elements).
struct AnimationChain {
    std::array<int8_t, 4> elements{};
    int8_t count = 0;
};
constexpr AnimationChain Chain(std::initializer_list<int> elements) {
    AnimationChain chain;
    for (int element : elements)
        chain.elements[static_cast<size_t>(chain.count++)] = static_cast<int8_t>(element);
    return chain;
}

struct SocketOffset {
    int8_t dx;
    int8_t dy;
};
/// The [dx, dy] offsets of a weapon's rune sockets, in socket order.
struct SocketLayout {
    std::array<SocketOffset, 5> offsets{};
    int8_t count = 0;
};
constexpr SocketLayout Sockets(std::initializer_list<SocketOffset> offsets) {
    SocketLayout layout;
    for (SocketOffset offset : offsets)
        layout.offsets[static_cast<size_t>(layout.count++)] = offset;
    return layout;
}

/// One row of a firearm's shot animation: arm angle, aim angle, arm length, handle size and a
/// fifth value no reader uses.
using FirearmFrame = std::array<double, 5>;

/// A value the catalogue leaves out: the record carries no such property.
using Optional = std::optional<double>;

/// One item record under construction: a new map, filled one property at a time and appended
/// to `base_items` at the end. Ids, kinds, quick-use ids and socket images are 64-bit integers,
/// every other number a real.
class RecordBuilder {
  public:
    explicit RecordBuilder(const GameCode& code) : m_code(code) {}

    /// A new record with the properties every record carries.
    void Begin(int32_t id, const CatalogueText& name, const CatalogueText& flavour, double kind, double width,
               double height, double icon);
    void Integer(double property, int64_t value) const;
    void Real(double property, double value) const;
    void Real(double property, const Optional& value) const;
    /// The array of `player_animations` elements of the chain.
    void Animations(double property, const AnimationChain& chain) const;
    /// One element of `player_animations`, when the catalogue gives one.
    void Animation(double property, const std::optional<int8_t>& element) const;
    void Offsets(double property, const SocketLayout& layout) const;
    void Numbers(double property, std::span<const double> numbers) const;
    /// A two-dimensional array, one array row per frame.
    void Frames(double property, std::span<const FirearmFrame> frames) const;
    void Finish() const;

    const GameCode& Code() const { return m_code; }

  private:
    Value Text(const CatalogueText& text) const;
    void Set(double property, const Value& value) const;

    const GameCode& m_code;
    Value m_record;
};

/// The melee weapons at positions [first, last) of their table (the set-up builds them in two runs).
void Catalogue_BuildMelee(RecordBuilder& builder, size_t first, size_t last);
/// The ranged weapons at positions [first, last) of their table.
void Catalogue_BuildRanged(RecordBuilder& builder, size_t first, size_t last);
/// The two relics, the 24 runes family by family, then the rune remover.
void Catalogue_BuildRelicsAndRunes(RecordBuilder& builder);
void Catalogue_BuildConsumables(RecordBuilder& builder);
inline constexpr size_t kMeleeFirstRun = 14;
inline constexpr size_t kMeleeCount = 31;
inline constexpr size_t kRangedFirstRun = 2;
inline constexpr size_t kRangedCount = 11;

} // namespace vornak::game
