#include <vector>

#include "game/dialogue/dialog_maps.h"
#include "game/dialogue/dialog_trees.h"
#include "game/facade/array_element.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The active dialogue: one box instance per conversation, opened on a tree, moved from line to
// line and from verse to verse, and ended by destroying the box. Every script but the openers acts
// in a with statement on the box, so a box already gone makes them do nothing.
namespace vornak::game {
namespace {

/// The verses one box has entered within one outermost call of next or goto_verse on it. A
/// choice's action that opens another box starts a count of that box's own.
/// Differs from the script: counting the verses the chain enters bounds it by the size of the
/// tree; a chain of verses that have neither lines nor choices and lead back to themselves never
/// reaches a line.
class VerseChain {
  public:
    explicit VerseChain(int32_t box) {
        if (s_chains.empty() || s_chains.back().box != box) s_chains.push_back({box, 0, 0});
        ++s_chains.back().depth;
    }
    ~VerseChain() {
        if (--s_chains.back().depth == 0) s_chains.pop_back();
    }
    VerseChain(const VerseChain&) = delete;
    VerseChain& operator=(const VerseChain&) = delete;

    /// Counts one more verse; false once the chain has entered more verses than the tree holds.
    static bool Enter(const Value& treeSize) { return Value(++s_chains.back().entered) <= treeSize; }

  private:
    struct Chain {
        int32_t box;
        int32_t entered;
        int32_t depth;
    };
    static inline std::vector<Chain> s_chains;
};

/// The visible choices of a verse entry, in the entry's order.
Value VisibleChoices(GameCode& code, const Value& entry) {
    Value visible = code.Call(builtin::array_create, 0);
    int32_t n = 0;
    const Value all = Dialog_Find(code, entry, dialog_key::kChoices);
    for (int32_t i = 0; Value(i) < code.Call(builtin::array_length_1d, all); ++i) {
        const Value choice = Element(all, i);
        if (code.Script(scr_dialog_choice_check_visible, choice)) visible.set(n++, choice);
    }
    return visible;
}

} // namespace

// scr_dialog_active_initiate(tree[, icon strip, destroy after, can be destroyed, max width]):
// a new box on the tree, at its verse 0; its id, which names no instance when the tree has no
// verse 0
RValue& scr_dialog_active_initiate(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_dialog_active_initiate", self, other, argc, args);
    constexpr int32_t kOptions[] = {var::icon_sprite_strip, var::destroy_after, var::can_be_destroyed,
                                    var::max_width};
    code.Line(1);
    const Value tree = code.Argument(0);
    code.Line(2);
    const Value box =
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_active_dialog);
    const int32_t target = box.int32();
    code.Line(3);
    code.On(target, var::active_dialog_tree) = tree;
    code.Line(4);
    code.On(target, var::orientation_vertical) = 2;
    code.Line(5);
    for (int32_t option = 0; option < 4; ++option) {
        if (code.ArgumentCount() > option + 1) code.On(target, kOptions[option]) = code.Argument(option + 1);
    }
    code.Line(6);
    code.Script(scr_dialog_active_goto_verse, box, 0);
    code.Line(7);
    return code.Return(result, box);
}

// scr_dialog_active_initiate_temporal(tree id, time[, delay = 0]): a box on a scripted tree that
// the confirm input leaves alone, shown after the delay and closed by its timer. An id the
// scripted trees lack opens nothing and gives noone.
RValue& scr_dialog_active_initiate_temporal(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_dialog_active_initiate_temporal", self, other, argc, args);
    code.Line(1);
    const Value treeId = code.Argument(0);
    const Value time = code.Argument(1);
    const Value delay = code.ArgumentCount() > 2 ? code.Argument(2) : Value(0);
    code.Line(2);
    const Value tree = DialogTrees_Find(code, treeId);
    if (tree.kind() == KIND_UNDEFINED) {
        code.Script(scr_log_error,
                    "[Warning] No scripted dialogue tree " + code.Call(builtin::string, treeId));
        return code.Return(result, kNoone);
    }
    code.Line(3);
    const Value box = code.Script(scr_dialog_active_initiate, tree);
    code.Line(4);
    code.With(box.int32(), [&] {
        code.Self(var::can_be_destroyed) = 0;
        code.Self(var::timer) = time;
        code.Self(var::appear_delay) = delay;
    });
    code.Line(5);
    return code.Return(result, box);
}

// with (box): loads the entry of the verse number, keeps its visible choices and shows its first
// line; a number the tree lacks ends the conversation
RValue& scr_dialog_active_goto_verse(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_dialog_active_goto_verse", self, other, argc, args);
    const int32_t box = code.Argument(0).int32();
    const VerseChain chain(box);
    const Value number = code.Argument(1);
    code.With(box, [&] {
        code.Line(1);
        const Value tree = code.Self(var::active_dialog_tree);
        if (!code.Call(builtin::ds_map_exists, tree, number)) {
            code.Script(scr_dialog_active_end, code.Self(var::id));
            return;
        }
        if (!VerseChain::Enter(code.Call(builtin::ds_map_size, tree))) {
            code.Script(scr_log_error, "[Warning] Dialogue loop in tree " + code.Call(builtin::string, tree));
            code.Script(scr_dialog_active_end, code.Self(var::id));
            return;
        }
        code.Line(2);
        const Value entry = code.Call(builtin::ds_map_find_value, tree, number);
        code.Line(3);
        code.Self(var::active_verse) = Dialog_Find(code, entry, dialog_key::kVerse);
        code.Self(var::verse_progress) = -1;
        code.Self(var::verse_goto) = Dialog_Find(code, entry, dialog_key::kGoto);
        code.Self(var::verse_end) = 0;
        code.Line(4);
        const Value choices = VisibleChoices(code, entry);
        code.Line(5);
        code.Self(var::verse_choices) = choices;
        code.Line(6);
        code.Script(scr_dialog_active_next, code.Self(var::id));
    });
    return code.Return(result, 0);
}

// with (box): shows the verse's next line; past its last one, picks the choice given (an index
// outside the visible choices picks nothing) or, without choices, enters the next verse
RValue& scr_dialog_active_next(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_dialog_active_next", self, other, argc, args);
    const int32_t box = code.Argument(0).int32();
    const VerseChain chain(box);
    const Value choice = code.ArgumentCount() > 1 ? code.Argument(1) : Value(-1);
    code.With(box, [&] {
        code.Line(1);
        if (!code.Call(builtin::ds_exists, code.Self(var::active_verse), kDsTypeMap)) {
            code.Script(scr_dialog_active_end, code.Self(var::id));
            return;
        }
        code.Line(2);
        const Value line = code.Script(scr_dialog_verse_get_line, code.Self(var::active_verse),
                                       code.Self(var::verse_progress) + 1);
        code.Line(3);
        if (line != "") {
            code.Self(var::active_line) = line;
            code.Self(var::char_limit) = 1;
            code.Self(var::verse_progress) += 1;
            code.Self(var::skip) = 1;
            return;
        }
        code.Line(4);
        code.Self(var::verse_end) = 1;
        const Value choices = code.Self(var::verse_choices);
        const Value count = code.Call(builtin::array_length_1d, choices);
        if (count > 0) {
            if (choice >= 0 && choice < count) {
                const Value next = code.Script(scr_dialog_choice_execute, Element(choices, choice.int32()));
                code.Script(scr_dialog_active_goto_verse, code.Self(var::id), next);
            }
            return;
        }
        code.Script(scr_dialog_active_goto_verse, code.Self(var::id), code.Self(var::verse_goto));
    });
    return code.Return(result, 0);
}

// with (box) instance_destroy()
RValue& scr_dialog_active_end(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_dialog_active_end", self, other, argc, args);
    code.Line(1);
    code.With(code.Argument(0).int32(), [&] { code.Call(builtin::instance_destroy); });
    return code.Return(result, 0);
}

} // namespace vornak::game
