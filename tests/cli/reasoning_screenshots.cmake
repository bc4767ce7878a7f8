# The deduction board in the bundled game scene, drawn by the SDL software renderer at
# 960×540 and 1920×1080 and checked pixel by pixel (ReasoningScreenshot in lantern_tests,
# which opens the board the way an outcome does).
lantern_rendered_suite_test(NAME cli_reasoning_screenshot SUITE *ReasoningScreenshot SHOTS_VAR LANTERN_REASONING_SHOTS)
