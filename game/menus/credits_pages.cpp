/*
 * Turns a fixed table of pages into the arrays that the credits' other events read. The create
 * event resets the fades and timers, fills credit_title and credit_name in step with the table,
 * and stores a circle of offsets for the glow. It then shows page 0 itself and leaves credit_phase
 * at 1, from where the step event takes each following page by index. The length of credit_title
 * ends the roll, so the table alone decides how many pages run and in what order.
 */
#include <array>

#include "game/menus/credits.h"
#include "game/menus/ending_music.h"

// The credits' creation: the page table, the roll's starting state and the glow offsets. Every
// person and the publisher below are placeholders of ours; the titles come from the texts.
namespace vornak::game {
namespace {

/// One row of a page: one name, or two names shown side by side.
struct Row {
    const char* first;
    const char* second = nullptr;
};

/// A page: its title key (none for the studio's own page) and its rows; unused rows stay empty.
struct Page {
    // A null key makes the create event use kStudioName as the title, which the draw code then
    // recognises by its text.
    const char* titleKey;
    // Rows must be filled from the front, since NamesText stops at the first one without a name. A
    // page that uses all six needs no empty row to end it.
    std::array<Row, 6> rows;
};

// Joins two names into one centred line, so second names do not line up in a column from row to
// row.
constexpr const char* kColumnSpacer = "             "; // 13 spaces

// The count has to match the entries: a larger one would add pages with a null key and no names,
// which would still be shown under the studio's title.
constexpr std::array<Page, 23> kPages{{
    {"developed_by", {{{menu::kStudioName}}}},
    {nullptr,
     {{{"Aldric Vönnemark", "Seren Oakhollow"},
       {"Tamsin \"Wick\" Harrowgate", "Lioro Quenbrell"},
       {"Marit Söderlund-Vey", "Corvin Ashtallow"}}}},
    {"game_director", {{{"Aldric Vönnemark"}}}},
    {"art_directors", {{{"Seren Oakhollow", "Ysolde Brackenmere"}}}},
    {"audio_director", {{{"Lioro Quenbrell"}}}},
    {"lead_programmer", {{{"Corvin Ashtallow"}}}},
    {"programmers",
     {{{"Tamsin \"Wick\" Harrowgate"},
       {"Jöran Pellicott", "Idris Fallowmere"},
       {"Nell Quarrington", "Oskar Thrynne"}}}},
    {"gameplay_designers",
     {{{"Marit Söderlund-Vey", "Bram Kettlewood"}, {"Eira Duskmantle", "Fenn Marrowby"}}}},
    {"composer", {{{"Halvard Stormcroft"}}}},
    {"sound_designer", {{{"Wenna Larkspire"}}}},
    {"animator", {{{"Piet \"Crow\" Vandermolen"}}}},
    {"character_designer", {{{"Ysolde Brackenmere"}}}},
    {"environment_artist", {{{"Rhosyn Tallowby"}}}},
    {"concept_artists", {{{"Ansel Greyhallow", "Käthe Morrowell-Lusk"}}}},
    {"level_designers", {{{"Bram Kettlewood", "Eira Duskmantle"}, {"Ottilie Varnbrook", "Sölvi Hammerfel"}}}},
    {"screenwriter", {{{"Dagny Wrenfield"}}}},
    {"lore_designers", {{{"Dagny Wrenfield", "Tobiah Elmcastle"}}}},
    {"additional_graphics",
     {{{"Mireille Costerwick"}, {"Ulf Brandqvist", "Linnea \"Moth\" Harrowby"}, {"Quill Ambersey"}}}},
    {"level_editor", {{{"Oskar Thrynne"}}}},
    {"game_testers",
     {{{"Ragna Feldspar", "Cass Wimbrel"},
       {"Taavi Öhmander", "Perrin Goldthorn"},
       {"Zélie Marchbank", "Hob \"Tinker\" Ashgrove"},
       {"Ines Bellwether", "Mads Corrigan-Holt"},
       {"Ailsa Fernhollow", "Edvin Starkrook"},
       {"Noor Kestrelmoor"}}}},
    {"orvenhale_end_credit_song", {{{"Halvard Stormcroft"}, {"Wenna Larkspire"}}}},
    {"published_by", {{{"Greyquill Interactive"}}}},
    {"special_thanks_to",
     {{{"The Fallowmere family", "Brindle the cat"},
       {"Everyone at the Lantern Guild", "Our early players"},
       {"Vesna \"Vex\" Orloff", "Thibault Wanderlee"}}}},
}};

Value NamesText(const Page& page) {
    Value text("");
    for (const Row& row : page.rows) {
        if (row.first == nullptr) break;
        // The line break goes before each row but the first, so the block has no empty last line
        // to push it off centre. Rows {A} and {B, C} give A, a line break, then B, the spacer and
        // C.
        if (&row != page.rows.data()) text += "\n";
        text += Value(row.first);
        if (row.second != nullptr) text += Value(kColumnSpacer) + Value(row.second);
    }
    return text;
}

} // namespace

void obj_credits_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_credits_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_credits_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_credits_Create_0", self, other);
    code.Line(1);
    // The game end has started the same music already; only the main menu's music is replaced.
    if (Value(code.Self(var::room)) == room::rm_main_menu) {
        // The menu's playlist has to stop before the new one starts; obj_game_end_Create_0 does
        // this stop itself on the other way in.
        code.Script(scr_audio_playlist_stop);
        menu::PlayEndingMusic(code);
    }
    code.Line(2);
    code.Self(var::credit_phase) = 0;
    code.Self(var::credit_alpha) = 0;
    code.Self(var::text_alpha) = 0;
    code.Self(var::target_alpha) = 1;
    // Roll counts this down only once the fade-in has settled, so the first page stays up for 180
    // units of delta after it, against 120 for later ones.
    code.Self(var::text_timer) = 180;
    // Keeps Roll running from step to step until EndRoll clears it after the last page.
    code.Self(var::check_next) = 1;
    code.Self(var::show_button) = 0;
    code.Self(var::button_alpha) = 0;
    code.Self(var::show_logo) = 0;
    code.Self(var::logo_alpha) = 0;
    code.Line(3);
    // Both arrays get an entry for every page, because NextPage reads them with the same index.
    for (int32_t n = 0; n < static_cast<int32_t>(kPages.size()); ++n) {
        const Page& page = kPages[static_cast<size_t>(n)];
        code.Self(var::credit_title, n) =
            page.titleKey == nullptr ? Value(menu::kStudioName)
                                     : code.Script(scr_localization_get_text, "End_Credits", page.titleKey);
        code.Self(var::credit_name, n) = NamesText(page);
    }
    code.Line(4);
    for (int32_t i = 0; i < menu::kCreditGlowPoints; ++i) {
        // Sixteen points, 22.5 degrees apart, on a circle of radius 2: i = 0 gives (2, 0) and i =
        // 4 gives (0, -2), as y grows downwards. The angle fits kCreditGlowPoints = 16 and must
        // change with it. Stored once here, since the draw event reads them many times a frame.
        code.Self(var::xoff, i) = code.Call(builtin::lengthdir_x, 2, 22.5 * i);
        code.Self(var::yoff, i) = code.Call(builtin::lengthdir_y, 2, 22.5 * i);
    }
    code.Line(5);
    code.Self(var::current_title) = code.Self(var::credit_title, 0);
    code.Self(var::current_credits) = code.Self(var::credit_name, 0);
    // Holds the index of the next page, not the current one. NextPage shows page 1 first and
    // raises it to 2; after page 22 it stands at 23, the table's length, and the roll ends.
    code.Self(var::credit_phase) = 1;
}

} // namespace vornak::game
