// The canvas's pixels: SDL's high-DPI window gives the canvas its CSS size times the
// ratio this returns, and reads it again on every resize (a phone turned, a window
// dragged).  The screen's own ratio, so a phone's frame is drawn as sharp as its screen,
// but at most 3 and at most what keeps the canvas's longer side within 2560 pixels: a
// tablet's or a 4x screen's frames would cost many times a phone's for little to see.
// The cap never takes the canvas below its CSS size, which it had before it was sharp.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = 3.0;
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      var longer = Math.max(box.width, box.height);
      if (longer > 0) cap = Math.min(cap, Math.max(1.0, 2560 / longer));
    }
    return Math.min(ratio, cap);
  },
});
