"""Every art file: (file name, SVG text, what it is, intended size)."""

import pieces


def build():
    items = []
    for c, pal in enumerate(pieces.PALETTES):
        items.append(("piece_%d.svg" % c, pieces.piece_svg(c), "%s, plain piece of colour %d" % (pal["name"], c),
                      "1 cell"))
        items.append(("piece_%d_hstripe.svg" % c, pieces.piece_svg(c, "h"),
                      "%s, horizontal striped (clears its row)" % pal["name"], "1 cell"))
        items.append(("piece_%d_vstripe.svg" % c, pieces.piece_svg(c, "v"),
                      "%s, vertical striped (clears its column)" % pal["name"], "1 cell"))
        items.append(("piece_%d_package.svg" % c, pieces.package_svg(c), "%s, package (wrapped)" % pal["name"],
                      "1 cell"))
    items.append(("bomb.svg", pieces.bomb_svg(), "colour bomb", "1 cell"))
    items.append(("ingredient_1.svg", pieces.ingredient_svg(1), "ingredient 1: mushroom", "1 cell"))
    items.append(("ingredient_2.svg", pieces.ingredient_svg(2), "ingredient 2: acorn", "1 cell"))
    return items + build_board() + build_ui() + build_map() + build_lessons()


def build_lessons():
    import lessons
    return lessons.build()


def build_board():
    import board
    items = [
        ("cell_light.svg", board.cell_svg(True), "board cell, plain picture of the checkerboard", "1 cell"),
        ("cell_dark.svg", board.cell_svg(False), "board cell, alternate picture (drumSprite1)", "1 cell"),
        ("outline_edge.svg", board.outline_edge_svg(), "outline straight edge (dividingLine1)", "1.25 cells"),
        ("outline_corner_inner.svg", board.outline_inner_corner_svg(), "outline inner corner (dividingLine2)",
         "1.25 cells"),
        ("outline_corner_outer.svg", board.outline_outer_corner_svg(), "outline outer corner (dividingLine3)",
         "1.25 cells"),
        ("blocker_chunk.svg", board.chunk_svg(False), "chunk layer (first layer, under the piece)", "1 cell"),
        ("blocker_chunk_pair.svg", board.chunk_svg(True), "second chunk layer (chunkPair)", "1 cell"),
        ("blocker_wire.svg", board.wire_svg(), "wire cage over a piece", "1 cell"),
        ("blocker_stiff.svg", board.stiff_svg(), "stiff block (wooden crate)", "1 cell"),
        ("blocker_unbreakable.svg", board.unbreakable_svg(), "unbreakable block (steel)", "1 cell"),
        ("blocker_spreading.svg", board.spreading_svg(), "spreading block (weed clump)", "1 cell"),
        ("fx_explosion.svg", board.fx_explosion_svg(), "piece clearing burst (white, tint per colour)", "1 cell"),
        ("fx_stripe_beam.svg", board.fx_stripe_beam_svg(), "striped piece beam along a row (turn 90 for a column)",
         "board width x 1 cell"),
        ("fx_soft_sweep.svg", board.fx_soft_sweep_svg(),
         "soft sweep along a row, drawn for the stripe and colour-bomb effects with reduced motion",
         "board width x 1 cell"),
        ("fx_firework.svg", board.fx_firework_svg(), "package firework (white, tint per colour)", "3 cells"),
        ("fx_replace_sparkle.svg", board.fx_replace_sparkle_svg(), "replace sparkle", "1 cell"),
        ("fx_ring.svg", board.fx_ring_svg(), "expanding ring for booster blasts", "3 cells"),
        ("fx_aim_edge.svg", board.fx_aim_edge_svg(),
         "glowing side of the frame round the board while a booster is armed (turn 90 for a side)",
         "board side x 0.3 cell"),
        ("exit_arrow.svg", board.exit_arrow_svg(), "ingredient exit marker below the bottom row", "0.5 cell"),
    ]
    for c in range(6):
        items.append(("shape_colour_%d.svg" % c, board.shape_svg(c),
                      "colour-blind shape of colour %d: %s" % (c, board.SHAPE_NAMES[c]), "0.45 cell"))
    for c in range(6):
        items.append(("score_colour_%d.svg" % c, board.score_swatch_svg(c),
                      "floating score colour %d: fill %s, outline %s" % (c, *board.SCORE_COLOURS[c]), "swatch"))
    return items


BOOSTERS = ["MoreMoves", "Packages", "VegetablesStripes", "MoreTime", "Bomb", "Colorful_Choco_Bomb", "Hand",
            "Random_Color"]


def build_ui():
    import ui
    items = [
        ("ui_panel.svg", ui.panel_svg(), "popup panel with title band", "512 x 640"),
        ("ui_button_wide.svg", ui.button_wide_svg(False), "wide button", "384 x 128"),
        ("ui_button_wide_pressed.svg", ui.button_wide_svg(True), "wide button, pressed", "384 x 128"),
        ("ui_button_round.svg", ui.button_round_svg(False), "round button", "128"),
        ("ui_button_round_pressed.svg", ui.button_round_svg(True), "round button, pressed", "128"),
        ("ui_button_close.svg", ui.button_close_svg(), "close button", "96"),
        ("ui_star_filled.svg", ui.star_svg(True), "star, earned", "64-128"),
        ("ui_star_empty.svg", ui.star_svg(False), "star, not earned", "64-128"),
    ]
    items += [("ui_stars_row_%d.svg" % n, ui.stars_row_svg(n), "a level button's %d of 3 stars in a row" % n,
               "192 x 85") for n in range(4)]
    items += [
        ("ui_lock.svg", ui.lock_svg(), "lock (locked level, locked booster)", "64"),
        ("ui_heart.svg", ui.heart_svg(), "life", "64"),
        ("ui_gem.svg", ui.gem_svg(), "gem", "64"),
        ("ui_clock.svg", ui.clock_svg(), "timer / clock", "64"),
        ("ui_check.svg", ui.check_svg(), "target done check mark", "48"),
        ("ui_cross.svg", ui.cross_svg(), "target failed cross", "48"),
        ("ui_plus.svg", ui.plus_svg(), "plus mark (buy more)", "48"),
        ("ui_count_badge.svg", ui.count_badge_svg(), "count badge behind a number", "48"),
        ("ui_dim.svg", ui.dim_svg(), "plain square, tinted as the dim under an open card", "the window"),
        ("ui_arrow.svg", ui.arrow_svg(), "arrow on a page button, pointing right (flipped for back)", "0.5"),
        ("ui_hand.svg", ui.hand_svg(), "tutorial hand, fingertip at the upper left", "1.5 cells"),
        ("ui_praise_plate.svg", ui.ribbon_svg(), "ribbon plate for praise words and banners", "512 x 160"),
        ("ui_logo_plate.svg", ui.logo_plate_svg(), "title plate, name set at run time", "640 x 360"),
        ("ui_loading_bar_frame.svg", ui.loading_bar_svg(False), "loading bar frame", "512 x 64"),
        ("ui_loading_bar_fill.svg", ui.loading_bar_svg(True), "loading bar fill (stretch by progress)",
         "512 x 64"),
    ]
    for kind in BOOSTERS:
        items.append(("booster_%s.svg" % kind, ui.booster_svg(kind), "booster icon: %s" % kind, "96"))
    return items


def build_map():
    import mapart
    return [
        ("map_level_open.svg", mapart.level_button_svg("open"), "map level button, open (number at run time)",
         "96"),
        ("map_level_locked.svg", mapart.level_button_svg("locked"), "map level button, locked (grey; the lock badge is ui_lock)", "96"),
        ("map_level_current.svg", mapart.level_button_svg("current"), "map level button, current level (glow)",
         "96"),
        ("map_bg_1.svg", mapart.map_background_svg(1), "map ground, world 1: summer garden (edges join any ground)",
         "720 x 1600, 5.625 x 12.5 map units"),
        ("map_bg_2.svg", mapart.map_background_svg(2), "map ground, world 2: orchard in late summer (edges join any ground)",
         "720 x 1600, 5.625 x 12.5 map units"),
        ("map_bg_3.svg", mapart.map_background_svg(3), "map ground, world 3: dusk meadow (edges join any ground)",
         "720 x 1600, 5.625 x 12.5 map units"),
        ("map_bg_4.svg", mapart.map_background_svg(4), "map ground, world 4: greenhouse garden (edges join any ground)",
         "720 x 1600, 5.625 x 12.5 map units"),
        ("map_bg_5.svg", mapart.map_background_svg(5), "map ground, world 5: autumn field (edges join any ground)",
         "720 x 1600, 5.625 x 12.5 map units"),
        ("map_finish.svg", mapart.map_finish_svg(), "map finish above the last group (pond and rainbow)",
         "720 x 384, 5.625 x 3 map units"),
        ("map_path_stone.svg", mapart.path_stone_svg(), "stepping stone of the path between level buttons", "32"),
        ("map_aim_score.svg", mapart.aim_score_svg(), "score target on a level button", "32"),
        ("walker_1.svg", mapart.walker_svg(1), "walking character, frame 1", "1.5 level buttons"),
        ("walker_2.svg", mapart.walker_svg(2), "walking character, frame 2", "1.5 level buttons"),
    ] + build_level_backgrounds()


def build_level_backgrounds():
    import levelbg
    return [("level_bg_%d.svg" % (i + 1), draw(), "level screen background, world %d: %s" % (i + 1, what),
             "24 x 24 units, behind the board")
            for i, (what, draw) in enumerate(levelbg.WORLDS)]


HEADER = """# Quillfen art

Every picture of the game, as SVG written for SDL2_image's sized SVG loader (`IMG_LoadSizedSVG_RW`, nanosvg):
paths, basic shapes, groups, transforms and userSpaceOnUse gradients only; no filters, masks, clip paths,
patterns, text, style blocks, `<use>` or external images. Each file has a viewBox and scales to any size.

The files are generated: edit the drawing code in `tools/art/gen/` and run

    python3 tools/art/make_art.py            # rewrites assets/art/*.svg and this README

Preview them as the game will draw them:

    cmake -G Ninja -S tools/art -B build-art && ninja -C build-art
    ./build-art/contact_sheet assets/art /tmp/sheet.png 64 128 [--only piece_] [--columns 8]

`docs/art-contact-sheet.png` is the sheet at 64 and 112 px.

## Naming

- Pieces: `piece_<colour>.svg`, `piece_<colour>_hstripe.svg` (HORIZONTAL_STRIPPED), `piece_<colour>_vstripe.svg`
  (VERTICAL_STRIPPED), `piece_<colour>_package.svg` (PACKAGE); `bomb.svg` (BOMB); `ingredient_1.svg`,
  `ingredient_2.svg`.
- Board: `cell_*`, `outline_*`, `blocker_*`; effects `fx_*`; interface `ui_*`; boosters `booster_<RaiseBoostType
  name>.svg`; map `map_*`, `walker_*`; level screen backgrounds `level_bg_<world>` (one per world of levels,
  in order).
- Square pictures use viewBox 0 0 128 128 and fill one cell (0.82 world units) unless the table says otherwise.

## Vegetable colours

| Colour | Vegetable | Body | Outline | Score text fill | Score text outline |
|---|---|---|---|---|---|
"""

NOTES = """
## Board outline pieces

The outline pieces use viewBox 0 0 160 160 whose central square (16..144) is one cell, so draw them at 1.25 ×
the cell pitch, centred on the position the board build gives them. Rotation is counter-clockwise in world space
(y up), as in the build rules; a y-down renderer negates the angle.

- `outline_edge.svg` (`dividingLine1`): at rotation 0 a vertical line through the picture's centre, one cell
  long; symmetric, because holes place it on either side of their neighbours.
- `outline_corner_outer.svg` (`dividingLine3`): at rotation 0 the right and bottom edges of a playable cell with
  the rounded bottom-right corner between them (lines 64 px from the centre, matching the 0.425 offset of edges).
- `outline_corner_inner.svg` (`dividingLine2`): at rotation 0 the left and top edges of a hole whose left and upper
  neighbours are playable, 0.395 units from the hole's centre like the straight edges holes draw.

## Effects and tinting

`fx_explosion`, `fx_firework`, `fx_ring` and `fx_replace_sparkle` are drawn white or near white so the renderer can
tint them with a colour modulation (for instance the piece's score text fill). `fx_stripe_beam` is a 1024 × 128
horizontal beam: stretch it along the row and turn it 90 degrees for a column; `fx_aim_edge` is a 1024 × 64 golden
bar, stretched along one side of the board and turned the same way for the upright sides.

## Files
"""


def readme(items):
    import board
    import pieces
    out = [HEADER]
    for c, pal in enumerate(pieces.PALETTES):
        fill, line = board.SCORE_COLOURS[c]
        out.append("| %d | %s | %s | %s | %s | %s |\n" % (c, pal["name"], pal["base"], pal["outline"], fill, line))
    out.append(NOTES)
    out.append("\n| File | What it is | Intended size |\n|---|---|---|\n")
    for name, _text, what, size in items:
        out.append("| %s | %s | %s |\n" % (name, what, size))
    return "".join(out)
