// The speaker's AudioWorklet: plays the blocks of samples the program
// posts, in order, and silence when none is waiting. More than a third of
// a second waiting (the page was in the background) is dropped, oldest
// first, so the sound stays close to the program.
class LanternaSpeaker extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;
    this.waiting = 0;
    this.port.onmessage = (e) => {
      if (e.data === "clear") {
        this.blocks = [];
        this.offset = 0;
        this.waiting = 0;
        return;
      }
      this.blocks.push(e.data);
      this.waiting += e.data.length;
      while (this.waiting > sampleRate / 3 && this.blocks.length > 1) {
        this.waiting -= this.blocks[0].length - this.offset;
        this.blocks.shift();
        this.offset = 0;
      }
    };
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    let i = 0;
    while (i < out.length && this.blocks.length) {
      const b = this.blocks[0];
      const n = Math.min(out.length - i, b.length - this.offset);
      out.set(b.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.waiting -= n;
      if (this.offset >= b.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, i);
    return true;
  }
}
registerProcessor("lanterna-speaker", LanternaSpeaker);
