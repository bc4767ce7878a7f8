# The unlock reveal on the bundled world map, drawn by the SDL software renderer and
# checked pixel by pixel (UnlockRevealScreenshot in lantern_tests, which renders the
# game scene itself and unlocks the pawnshop the way an outcome does).
lantern_rendered_suite_test(NAME cli_reveal_screenshot SUITE UnlockRevealScreenshot SHOTS_VAR LANTERN_REVEAL_SHOTS)
