// The program's 320 × 200 screen on the canvas. The canvas's backing store is exactly the device
// pixels it covers, and the page draws into it itself: each screen pixel is a whole block of
// device pixels, never a blend, at every device pixel ratio. The picture is the largest whole
// multiple of the screen that fits; 4:3 shows each row over 1.2 times as many device rows, some
// rows one device row taller than others; on a phone held upright the picture takes the whole
// width, and its columns and rows are likewise one device pixel wider or taller here and there.
// Only the part that changed is put on the canvas, the moment the program has drawn it.
"use strict";

function qmScreen(canvas, stage, aspectSwitch) {
  // A low-latency canvas: its changes reach the screen without a round through the page's
  // compositing, which a held arrow, changing the picture at every tick, would otherwise pay
  // for many times over the drawing. Browsers without it draw as usual.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const frame = new Uint32Array(320 * 200);  // the program's last frame, one RGBA word a pixel
  const upright = matchMedia("(orientation: portrait) and (max-width: 700px)");
  let image = null;                // the backing store's pixels
  let words = null;
  let columnOf = new Int32Array(320);  // the screen column of each device column
  let columnStart = new Int32Array(321);
  let rowStart = new Int32Array(201);
  let wanted = [0, 0];             // the device pixels asked of the layout

  // The device pixel where each screen column and row starts, `size` device pixels for the lot.
  function starts(count, size) {
    const at = new Int32Array(count + 1);
    for (let i = 0; i <= count; i++) at[i] = Math.floor((i * size) / count);
    return at;
  }

  // Screen rows first .. end - 1 and columns left .. right - 1 of the frame onto the canvas.
  function draw(first, end, left = 0, right = 320) {
    if (!image || end <= first || right <= left) return;
    const width = image.width;
    const [from, to] = [columnStart[left], columnStart[right]];
    for (let row = first; row < end; row++) {
      const top = rowStart[row] * width;
      const source = row * 320;
      for (let x = from; x < to; x++) words[top + x] = frame[source + columnOf[x]];
      for (let y = rowStart[row] + 1; y < rowStart[row + 1]; y++) words.copyWithin(y * width + from, top + from, top + to);
    }
    context.putImageData(image, 0, 0, from, rowStart[first], to - from, rowStart[end] - rowStart[first]);
  }

  // The backing store takes the device pixels the canvas covers, which the browser may round to
  // one more or less than was asked.
  function setBacking(width, height) {
    if (width < 320 || height < 200) return;
    if (image && image.width === width && image.height === height) return;
    canvas.width = width;
    canvas.height = height;
    image = context.createImageData(width, height);
    words = new Uint32Array(image.data.buffer);
    columnStart = starts(320, width);
    columnOf = new Int32Array(width);
    for (let column = 0; column < 320; column++) columnOf.fill(column, columnStart[column], columnStart[column + 1]);
    rowStart = starts(200, height);
    draw(0, 200);
  }

  function fit() {
    const style = getComputedStyle(stage);
    const ratio = window.devicePixelRatio || 1;
    const across = (stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)) * ratio;
    const down = (stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) * ratio;
    const rows = aspectSwitch.checked ? 240 : 200;
    let width;
    let height;
    if (upright.matches) {
      width = Math.max(320, Math.floor(across));
      height = Math.round((width * rows) / 320);
    } else {
      const times = Math.max(1, Math.floor(Math.min(across / 320, down / rows)));
      [width, height] = [320 * times, rows * times];
    }
    wanted = [width, height];
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    if (!deviceBoxKnown) setBacking(width, height);
  }

  // Where the browser reports the device pixels of the canvas's box, the backing store takes
  // them; elsewhere, or where the report does not fit the device pixel ratio (as under some
  // emulations of a screen), it takes those asked for.
  let deviceBoxKnown = false;
  const backingObserver = new ResizeObserver(([entry]) => {
    const box = entry.devicePixelContentBoxSize?.[0];
    const css = entry.contentBoxSize?.[0];
    const ratio = window.devicePixelRatio || 1;
    deviceBoxKnown = Boolean(box && css && Math.abs(box.inlineSize - css.inlineSize * ratio) <= 1.5 &&
      Math.abs(box.blockSize - css.blockSize * ratio) <= 1.5);
    if (deviceBoxKnown) setBacking(box.inlineSize, box.blockSize);
    else setBacking(...wanted);
  });
  // A browser that knows no such box throws rather than ignore it; there the content box's
  // reports, which carry no device pixels, leave the backing store at the device pixels asked for.
  try {
    backingObserver.observe(canvas, { box: "device-pixel-content-box" });
  } catch {
    backingObserver.observe(canvas);
  }
  new ResizeObserver(fit).observe(stage);
  window.addEventListener("resize", fit);
  upright.addEventListener("change", fit);
  aspectSwitch.addEventListener("change", fit);

  return {
    fit,
    // The screen pixel under a point of the page (client coordinates), past the edges too.
    screenAt(clientX, clientY) {
      const box = canvas.getBoundingClientRect();
      const at = (offset, size, pixels, count) => {
        if (!(size > 0)) return 0;
        const device = Math.floor((offset * pixels) / size);
        // The largest screen pixel whose block starts at or before that device pixel.
        return Math.floor(((device + 1) * count - 1) / pixels);
      };
      return [at(clientX - box.left, box.width, canvas.width, 320), at(clientY - box.top, box.height, canvas.height, 200)];
    },
    // The screen's rows top .. bottom - 1, columns left .. right - 1, from `bytes`, the whole frame
    // at 4 bytes a pixel.
    present(bytes, top, bottom, left, right) {
      const shown = new Uint8Array(frame.buffer);
      for (let row = top; row < bottom; row++) {
        const [from, to] = [(row * 320 + left) * 4, (row * 320 + right) * 4];
        shown.set(bytes.subarray(from, to), from);
      }
      draw(top, bottom, left, right);
    },
  };
}
