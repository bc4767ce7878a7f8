# The information view's 物证 list in the bundled game scene, drawn by the SDL software
# renderer at 960×540 and 1920×1080, at its top and scrolled to its end, and checked
# pixel by pixel (InfoScrollScreenshot in lantern_tests).
lantern_rendered_suite_test(NAME cli_info_scroll_screenshot SUITE *InfoScrollScreenshot SHOTS_VAR LANTERN_INFO_SCROLL_SHOTS)
