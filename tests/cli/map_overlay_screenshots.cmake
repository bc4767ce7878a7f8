# The bundled world map with its places' names, the belongings view closed, and the
# theatre with its way back, drawn by the SDL software renderer at 960×540 and checked
# pixel by pixel (MapOverlayScreenshot in lantern_tests).
lantern_rendered_suite_test(NAME cli_map_overlay_screenshot SUITE MapOverlayScreenshot SHOTS_VAR LANTERN_MAP_OVERLAY_SHOTS)
