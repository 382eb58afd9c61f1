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
    return items + build_board()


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
        ("fx_firework.svg", board.fx_firework_svg(), "package firework (white, tint per colour)", "3 cells"),
        ("fx_replace_sparkle.svg", board.fx_replace_sparkle_svg(), "replace sparkle", "1 cell"),
        ("fx_ring.svg", board.fx_ring_svg(), "expanding ring for booster blasts", "3 cells"),
        ("exit_arrow.svg", board.exit_arrow_svg(), "ingredient exit marker below the bottom row", "0.5 cell"),
    ]
    for c in range(6):
        items.append(("score_colour_%d.svg" % c, board.score_swatch_svg(c),
                      "floating score colour %d: fill %s, outline %s" % (c, *board.SCORE_COLOURS[c]), "swatch"))
    return items
