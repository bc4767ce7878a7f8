# The code lock's panel drawn by the SDL software renderer at 960×540 and 1920×1080 and
# checked pixel by pixel (Screens/PasswordScreenshot in lantern_tests, which renders the
# game scene itself and starts each lock the way an outcome does).
lantern_rendered_suite_test(NAME cli_password_screenshot SUITE Screens/PasswordScreenshot SHOTS_VAR LANTERN_PASSWORD_SHOTS)
