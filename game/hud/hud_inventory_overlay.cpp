/*
 * Draws the inventory window over the finished display, then applies the brightness setting to the
 * display's own surfaces. For each visible window instance, the frame is drawn first, the prompt
 * text is built next, and the prompt row and inspect panel come last because they use the scales
 * that building the text sets. Those scales live in the shared GuiPass and stay changed
 * afterwards, so the brightness step reads the port scales the window left. GameMaker's font,
 * alignment, colour, fog and blend mode are global state, which is why the steps set and restore
 * them around their draws.
 */
#include "game/hud/hud_canvas.h"
#include "game/hud/hud_inventory_prompts.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The open inventory window on screen: its own low-resolution surface stretched over the GUI,
// its item data panel, the statistics block, the row of action prompts and the inspect panel.
namespace vornak::game::hud {
namespace {

constexpr int32_t kInspectPanel = spr::spr_1835;
constexpr double kGlowGrey = 8421504;
constexpr double kIconTilt = 15;

void ResetDrawing(GameCode& code) {
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_halign, 0);
    code.Call(builtin::draw_set_valign, 0);
}

// Runs with the window as self. It works out the port scales before anything uses them and leaves
// the inventory font and a fresh prompt line for the steps that follow.
void DrawWindowFrame(GuiPass& pass) {
    GameCode& code = pass.code;
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    ResetDrawing(code);
    pass.port_xscale = code.Call(builtin::view_get_wport, 0) / 1920;
    pass.port_yscale = code.Call(builtin::view_get_hport, 0) / 1080;
    const Value surface = code.Self(var::surface);
    if (code.Call(builtin::surface_exists, surface)) {
        // The factor 3 takes a surface a third of the 1920 x 1080 canvas to full size: on a port
        // 1280 wide the scale is 1280 / 1920 * 3 = 2, so 640 surface pixels cover it.
        code.Call(builtin::draw_surface_ext, surface, 0, 0, pass.port_xscale * 3, pass.port_yscale * 3, 0,
                  kWhite, 1);
    }
    // Event 8 is GameMaker's Draw event, performed with the panel as self so that it lands on top
    // of the surface just drawn.
    code.With(code.Self(var::data_panel).Get().int32(), [&] { code.Call(builtin::event_perform, 8, 0); });
    code.Call(builtin::draw_set_font, code.Global(var::font_hud_numbers));
    code.Script(scr_inventory_draw_player_info, code.Self(var::x) + code.Self(var::player_info_x),
                code.Self(var::y) + code.Self(var::player_info_y), code.Self(var::player_info_width),
                code.Self(var::player_info_height));
    // DrawPromptLine sets no font of its own, so the inventory font has to be back before it runs.
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    // BuildPromptLine's helpers only append, so the line is reset before they run.
    pass.prompt_line = "";
}

// The icon glows in sixteen directions at four distances, tilted like the icon itself.
void DrawInspectIcon(GuiPass& pass, const Value& icon, const Value& frame, const Value& x, const Value& y) {
    GameCode& code = pass.code;
    const Value xscale = pass.world_to_gui_x * pass.port_xscale,
                yscale = pass.world_to_gui_y * pass.port_yscale;
    code.Call(builtin::gpu_set_blendmode, 1);
    // Fog turns each copy into a flat grey silhouette, and additive blending lets the faint copies
    // build up: where all 64 overlap they add 64 * 0.025 = 1.6 times the grey.
    code.Call(builtin::gpu_set_fog, Value::Bool(true), kGlowGrey, 0, 1);
    for (double angle = 0; angle < 360; angle += 22.5) {
        for (double distance : {4, 8, 16, 24}) {
            code.Call(builtin::draw_sprite_ext, icon, frame,
                      x + code.Call(builtin::lengthdir_x, distance, angle) * pass.port_xscale,
                      y + code.Call(builtin::lengthdir_y, distance, angle) * pass.port_yscale, xscale, yscale,
                      kIconTilt, kWhite, 0.025);
        }
    }
    // Fog and blend mode both go back before the last draw, or the icon itself would come out as
    // one more grey, additive copy.
    code.Call(builtin::gpu_set_fog, Value::Bool(false), kWhite, 0, 0);
    code.Call(builtin::gpu_set_blendmode, 0);
    code.Call(builtin::draw_sprite_ext, icon, frame, x, y, xscale, yscale, kIconTilt, kWhite, 1);
}

// An item with nothing to read closes the panel itself; with none inspected the prompt row is
// drawn here instead.
void DrawInspectPanel(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value item = code.Self(var::inspect_item);
    if (item == -1) {
        DrawPromptLine(pass);
        return;
    }
    const Value name = code.Script(scr_item_get_name, item);
    const Value text = code.Script(scr_item_get_text, item);
    if (text == "") {
        // Neither panel nor prompt row is drawn from here in this event; the next one takes the
        // branch for no inspected item.
        code.Self(var::inspect_item) = -1;
        return;
    }
    // Game pixels to port pixels: with a game width of 640 and a port 1280 wide, 3 * 2/3 = 2.
    const Value sx = pass.world_to_gui_x * pass.port_xscale, sy = pass.world_to_gui_y * pass.port_yscale;
    const Value y = code.Self(var::y);
    // Only the name and the text move with inspect_y; the panel and its icon hang from the
    // window's y alone.
    const Value top = y + code.Self(var::inspect_y);
    code.Call(builtin::draw_sprite_ext, kInspectPanel, 0, 320 * sx, y * sy, sx, sy, 0, kWhite, 1);
    DrawInspectIcon(pass, code.Script(scr_item_get_icon, item), code.Script(scr_item_get_icon_subimage, item),
                    480 * sx, (y + 48) * sy);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Call(builtin::draw_set_font, code.Global(var::font_hud));
    // Centres the name on x 480, the icon's column; the text below starts at its own left edge, so
    // the alignment is put back first.
    code.Call(builtin::draw_set_halign, 1);
    code.Call(builtin::draw_text_transformed, 480 * sx, (top + 80) * sy, name, pass.port_xscale,
              pass.port_yscale, 0);
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    code.Call(builtin::draw_set_halign, 0);
    code.Script(scr_draw_text_colors, (code.Self(var::x) + code.Self(var::inspect_x)) * sx, (top + 100) * sy,
                text, code.Self(var::inspect_char_limit),
                code.Self(var::inspect_width) * pass.port_xscale * 3, -1, -1, pass.port_xscale,
                pass.port_yscale);
    code.Call(builtin::draw_set_colour, kWhite);
}

} // namespace

void DrawInventoryOverlays(GuiPass& pass) {
    GameCode& code = pass.code;
    // Drawing state carries over from earlier sections; the message queues, for one, can leave
    // right alignment and a silver colour behind.
    ResetDrawing(code);
    code.With(obj::obj_inventory_window, [&] {
        // Leaves only the lambda, so a hidden window skips its own drawing and nothing else.
        if (!code.Self(var::visible)) return;
        DrawWindowFrame(pass);
        // Has to precede both draws below, which place themselves with the world-to-GUI factors it
        // resets to exclude the camera zoom.
        BuildPromptLine(pass);
        if (!code.Self(var::quse_window_open)) DrawPromptLine(pass);
        DrawInspectPanel(pass);
    });
}

// The HUD's own surfaces follow the brightness setting too, drawn once more over the screen.
void DrawBrightnessOverlay(GuiPass& pass) {
    GameCode& code = pass.code;
    const Value brightness = code.Global(var::brightness);
    const Value fade = code.Self(var::ui_alpha);
    const auto drawSurface = [&](const Canvas& canvas, const Value& xscale, const Value& yscale,
                                 double colour, const Value& alpha) {
        const Value id = code.Self(canvas.surface);
        // Skips this canvas alone; the other one is still drawn.
        if (!code.Call(builtin::surface_exists, id)) return;
        code.Call(builtin::draw_surface_ext, id, 0, 0, Canvas_XScale(code, canvas, xscale),
                  Canvas_YScale(code, canvas, yscale), 0, colour, alpha);
    };
    const auto draw = [&](double colour, const Value& alpha) {
        // The same canvas and port scales as in ComposeHealthBars, so the overlay lies exactly
        // over the bars.
        drawSurface(kBarsCanvas, pass.port_xscale, pass.port_yscale, colour, alpha);
        drawSurface(kPanelCanvas, pass.hud_gui_xscale, pass.hud_gui_yscale, colour, alpha);
    };
    // A setting of 50 draws nothing. At 80, the surfaces are added over themselves at 30 * 0.01 =
    // 0.3 opacity; at 20, they are laid over as black shapes at 30 * 0.0075 = 0.225. Both are
    // multiplied by the display's own fade.
    if (brightness > 50) {
        code.Call(builtin::gpu_set_blendmode, 1);
        draw(kWhite, (brightness - 50) * 0.01 * fade);
        code.Call(builtin::gpu_set_blendmode, 0);
    } else if (brightness < 50) {
        draw(kBlack, (50 - brightness) * 0.0075 * fade);
    }
}

} // namespace vornak::game::hud
