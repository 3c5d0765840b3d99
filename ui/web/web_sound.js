// The chart's sound through Web Audio, and how far it has played. Part of
// the page's one object, RC (web_page.js).
Object.assign(RC, {
  // The page's audio context, made at the first sound (a key press starts it),
  // and the sound playing: its window, its source and when it started.
  audio: null,
  sound: null,

  // The audio context made (or resumed) at a person's key or press, which
  // browsers require to start one: ahead of the first sound, which would
  // otherwise wait for the output to open (a fifth of a second in Chromium).
  warmAudioAtTheNextGesture() {
    const warm = () => {
      document.removeEventListener('keydown', warm, true);
      document.removeEventListener('pointerdown', warm, true);
      RC.soundRate();
      if (RC.audio && RC.audio.state === 'suspended') RC.audio.resume().catch(() => {});
    };
    document.addEventListener('keydown', warm, true);
    document.addEventListener('pointerdown', warm, true);
  },

  // The audio context's rate, making it if it is not there yet; 0 without one.
  soundRate() {
    try {
      if (!RC.audio) {
        RC.audio = new AudioContext();
        // Its output failed (Chromium's, when the sound server goes away).
        RC.audio.addEventListener('error', () => RC.soundFailed());
      }
      return RC.audio.sampleRate;
    } catch {
      return 0;
    }
  },

  // Plays `frames` (left, right, left, ...) at `rate` and tells the program, each frame, how far it
  // has come and when, and then that it ended. Whether it started. A context
  // that cannot start or resume (Firefox's with no sound server, Chromium's
  // after its error) keeps its time still, and the program takes its sound
  // for lost.
  play(id, frames, rate) {
    RC.stopSound();
    try {
      const audio = RC.audio;
      if (audio.state !== 'running') audio.resume().catch(() => {});
      const count = frames.length / 2;
      const buffer = audio.createBuffer(2, count, rate);
      const [left, right] = [buffer.getChannelData(0), buffer.getChannelData(1)];
      for (let i = 0; i < count; ++i) {
        left[i] = frames[2 * i];
        right[i] = frames[2 * i + 1];
      }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      const sound = { id, source, start: audio.currentTime, rate };
      source.onended = () => {
        if (RC.sound !== sound) return;
        RC.sound = null;
        RC.tell(id, (w) => _rc_sound_ended(w, 0));
      };
      source.start();
      RC.sound = sound;
      const progress = () => {
        if (RC.sound !== sound) return;
        RC.tell(id, (w) => _rc_sound_played(w, Math.max(0, audio.currentTime - sound.start) * rate,
                                            performance.now()));
        requestAnimationFrame(progress);
      };
      requestAnimationFrame(progress);
      return true;
    } catch {
      return false;
    }
  },

  stopSound() {
    const sound = RC.sound;
    RC.sound = null;
    if (sound) sound.source.stop();
  },

  // The sound playing lost its output: stopped, so that it cannot come later,
  // and the program told.
  soundFailed() {
    const sound = RC.sound;
    if (!sound) return;
    RC.stopSound();
    RC.tell(sound.id, (w) => _rc_sound_ended(w, 1));
  },
});
