/*
 * Turns typed catalogue values into item records, maps keyed by the item_property numbers. Begin
 * opens a record and writes the properties every record has, the typed setters add the rest, and
 * Finish appends it to the item list. All writes go through Set to the map in m_record, so the
 * setters belong between Begin and Finish.
 */
#include "game/facade/array_element.h"
#include "game/items/item_catalogue.h"
#include "game/registry/game_functions.h"

// Every record is a fresh map held while it is filled, then handed to `base_items`, which owns
// it from then on; texts are looked up once, in the language current at set-up.
namespace vornak::game {

// Replaces m_record without finishing the previous one, so a record not yet passed to Finish would
// lose its only handle here.
void RecordBuilder::Begin(int32_t id, const CatalogueText& name, const CatalogueText& flavour, double kind,
                          double width, double height, double icon) {
    m_record = m_code.Call(builtin::ds_map_create);
    Integer(item_property::kId, id);
    Set(item_property::kName, Text(name));
    Set(item_property::kText, Text(flavour));
    Integer(item_property::kKind, static_cast<int64_t>(kind));
    Real(item_property::kWidth, width);
    Real(item_property::kHeight, height);
    Real(item_property::kIcon, icon);
}

void RecordBuilder::Integer(double property, int64_t value) const {
    Set(property, Value::Int64(value));
}

void RecordBuilder::Real(double property, double value) const {
    Set(property, Value(value));
}

// An empty optional writes no key at all, which lets the reader's default apply: a record without
// kRuneSlots reads as 0 sockets.
void RecordBuilder::Real(double property, const Optional& value) const {
    if (value) Real(property, *value);
}

// Elements are read from player_animations now, so that global must already be filled. A chain of
// count 0 still stores an array, unlike Animation, which leaves the key out.
void RecordBuilder::Animations(double property, const AnimationChain& chain) const {
    const Value array = m_code.Script(scr_array_create);
    for (int8_t i = 0; i < chain.count; ++i) {
        const int32_t element = chain.elements[static_cast<size_t>(i)];
        m_code.Script(scr_array_add, array, m_code.Global(var::player_animations, element));
    }
    Set(property, array);
}

void RecordBuilder::Animation(double property, const std::optional<int8_t>& element) const {
    if (!element) return;
    Set(property, m_code.Global(var::player_animations, *element));
}

// Stores an array of [dx, dy] pairs, the shape scr_item_draw reads. Sockets past the last pair
// continue from it in steps of 24: on an item no wider than tall, a single pair (2, -4) puts the
// second socket at x + 2, y + 20.
void RecordBuilder::Offsets(double property, const SocketLayout& layout) const {
    const Value array = m_code.Script(scr_array_create);
    for (int8_t i = 0; i < layout.count; ++i) {
        const SocketOffset offset = layout.offsets[static_cast<size_t>(i)];
        m_code.Script(scr_array_add, array, m_code.Script(scr_array_create, offset.dx, offset.dy));
    }
    Set(property, array);
}

void RecordBuilder::Numbers(double property, std::span<const double> numbers) const {
    const Value array = m_code.Script(scr_array_create);
    for (double number : numbers)
        m_code.Script(scr_array_add, array, number);
    Set(property, array);
}

void RecordBuilder::Frames(double property, std::span<const FirearmFrame> frames) const {
    // Becomes a two-dimensional array through its first indexed write; with no frames it is stored
    // as constructed.
    Value table;
    for (size_t row = 0; row < frames.size(); ++row) {
        for (size_t column = 0; column < frames[row].size(); ++column)
            table.set(ElementIndex(static_cast<int32_t>(row), static_cast<int32_t>(column)),
                      frames[row][column]);
    }
    Set(property, table);
}

// Adds the map's handle, not a copy, so a second call for the same record would list it twice.
void RecordBuilder::Finish() const {
    m_code.Call(builtin::ds_list_add, m_code.Global(var::base_items), m_record);
}

Value RecordBuilder::Text(const CatalogueText& text) const {
    // A null section marks literal text; otherwise the text is the key looked up in that section.
    if (text.section == nullptr) return Value(text.text);
    return m_code.Script(scr_localization_get_text, text.section, text.text);
}

void RecordBuilder::Set(double property, const Value& value) const {
    // Keys are declared as doubles but stored as 64-bit integers. Writing a property again
    // replaces its value.
    m_code.Call(builtin::ds_map_set, m_record, Value::Int64(static_cast<int64_t>(property)), value);
}

} // namespace vornak::game
