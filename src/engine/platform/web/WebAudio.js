// Web Audio for the sound backend (WebAudioBackend.cpp): decoded buffers by handle, effect
// channels, one music track, two volumes. Browsers start sound only after the first touch or
// key: the context is created at once and resumed on the first gesture.
Module.qmAudio = {
  ctx: null,
  buffers: {},     // handle -> {buffer, offset, duration} once decoded, or {waiting: [...]}
  channels: [],    // channel -> {handle, loop, source, startedAt, at, paused, pending}
  music: null,     // {handle, loop, source, startedAt, at, paused, pending}
  soundGain: null,
  musicGain: null,
  maxChannels: 64,

  open: function () {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return 'this browser has no Web Audio';
    try {
      this.ctx = new AudioContext();
    } catch (e) {
      return String(e);
    }
    this.soundGain = this.ctx.createGain();
    this.musicGain = this.ctx.createGain();
    this.soundGain.connect(this.ctx.destination);
    this.musicGain.connect(this.ctx.destination);
    var self = this;
    var unlock = function () {
      if (self.ctx && self.ctx.state !== 'running') self.ctx.resume();
    };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, true);
    });
    return '';
  },

  close: function () {
    for (var c = 0; c < this.channels.length; ++c) this.stopChannel(c);
    this.stopMusic();
    this.buffers = {};
    if (this.ctx) this.ctx.close();
    this.ctx = null;
  },

  // The part of a decoded buffer that is the sound: decoders differ on whether they drop the
  // encoder's delay and padding that the file's header states, so the buffer's length tells.
  span: function (buffer, gapless) {
    var whole = { offset: 0, duration: buffer.duration };
    if (!gapless || !gapless.rate || !gapless.frames) return whole;
    var coded = gapless.frames * gapless.samplesPerFrame / gapless.rate;
    var sound = (gapless.frames * gapless.samplesPerFrame - gapless.delay - gapless.padding) /
                gapless.rate;
    var slack = 2 * gapless.samplesPerFrame / gapless.rate;
    if (Math.abs(buffer.duration - sound) < slack * 0.5) return whole;  // trimmed already
    if (buffer.duration + 1e-6 >= sound && buffer.duration <= coded + slack) {
      // Untrimmed: the decoder's own 529-sample lag follows the encoder's delay.
      var offset = (gapless.delay + 529) / gapless.rate;
      return { offset: offset, duration: Math.min(sound, buffer.duration - offset) };
    }
    return whole;
  },

  load: function (handle, bytes, gapless) {
    var self = this;
    var entry = { waiting: [] };
    this.buffers[handle] = entry;
    if (!this.ctx) return;
    var done = function (buffer) {
      if (self.buffers[handle] !== entry) return;
      var span = self.span(buffer, gapless);
      entry.buffer = buffer;
      entry.offset = span.offset;
      entry.duration = span.duration;
      var waiting = entry.waiting;
      entry.waiting = null;
      waiting.forEach(function (f) { f(); });
      Module._qm_web_audio_decoded(handle, 1);
    };
    var fail = function () {
      if (self.buffers[handle] !== entry) return;
      delete self.buffers[handle];
      Module._qm_web_audio_decoded(handle, 0);
    };
    try {
      var p = this.ctx.decodeAudioData(bytes.buffer, done, fail);
      if (p && p.catch) p.catch(function () {});
    } catch (e) {
      fail();
    }
  },

  free: function (handle) {
    delete this.buffers[handle];
  },

  // Starts a voice (a channel or the music) from `at` seconds into its sound.
  startVoice: function (voice, gain, onEnd) {
    var entry = this.buffers[voice.handle];
    if (!entry) return false;
    if (!entry.buffer) {
      voice.pending = true;
      var self = this;
      entry.waiting.push(function () {
        if (voice.pending && !voice.stopped) {
          voice.pending = false;
          if (!voice.paused) self.startVoice(voice, gain, onEnd);
        }
      });
      return true;
    }
    var source = this.ctx.createBufferSource();
    source.buffer = entry.buffer;
    source.connect(gain);
    if (voice.loop) {
      source.loop = true;
      source.loopStart = entry.offset;
      source.loopEnd = entry.offset + entry.duration;
      source.start(0, entry.offset + voice.at);
    } else {
      source.start(0, entry.offset + voice.at, Math.max(0, entry.duration - voice.at));
    }
    voice.source = source;
    voice.startedAt = this.ctx.currentTime;
    source.onended = function () {
      if (voice.source !== source) return;
      voice.source = null;
      if (!voice.paused) {
        voice.stopped = true;
        onEnd();
      }
    };
    return true;
  },

  // Where a playing voice has got to in its sound, in seconds.
  position: function (voice) {
    var entry = this.buffers[voice.handle];
    if (!entry || !entry.buffer || !voice.source) return voice.at;
    var t = voice.at + this.ctx.currentTime - voice.startedAt;
    return voice.loop && entry.duration > 0 ? t % entry.duration : Math.min(t, entry.duration);
  },

  halt: function (voice) {
    if (voice.source) {
      var s = voice.source;
      voice.source = null;
      try { s.stop(); } catch (e) {}
    }
  },

  play: function (handle, loop) {
    var c = 0;
    while (c < this.channels.length && this.channels[c] && !this.channels[c].stopped) ++c;
    if (c >= this.maxChannels) return -1;
    var voice = { handle: handle, loop: !!loop, at: 0, paused: false, stopped: false };
    this.channels[c] = voice;
    var self = this;
    if (!this.ctx || !this.startVoice(voice, this.soundGain, function () {
          Module._qm_web_audio_ended(c);
        })) {
      voice.stopped = true;
      return -1;
    }
    return c;
  },

  playing: function (c) {
    var v = this.channels[c];
    return !!v && !v.stopped;
  },

  stopChannel: function (c) {
    var v = this.channels[c];
    if (!v || v.stopped) return;
    v.stopped = true;
    v.pending = false;
    this.halt(v);
    Module._qm_web_audio_ended(c);
  },

  pauseVoice: function (voice, paused, gain, onEnd) {
    if (!voice || voice.stopped || voice.paused === paused) return;
    if (paused) {
      voice.at = this.position(voice);
      voice.paused = true;
      this.halt(voice);
    } else {
      voice.paused = false;
      if (!voice.pending) this.startVoice(voice, gain, onEnd);
    }
  },

  pauseChannels: function (paused) {
    for (var c = 0; c < this.channels.length; ++c) {
      (function (self, c) {
        self.pauseVoice(self.channels[c], paused, self.soundGain, function () {
          Module._qm_web_audio_ended(c);
        });
      })(this, c);
    }
  },

  setSoundVolume: function (v) { if (this.soundGain) this.soundGain.gain.value = v; },
  setMusicVolume: function (v) { if (this.musicGain) this.musicGain.gain.value = v; },

  playMusic: function (handle, loop) {
    this.stopMusic();
    if (!this.ctx) return false;
    var voice = { handle: handle, loop: !!loop, at: 0, paused: false, stopped: false };
    this.music = voice;
    return this.startVoice(voice, this.musicGain, function () { Module._qm_web_audio_ended(-1); });
  },

  musicPlaying: function () { return !!this.music && !this.music.stopped; },

  stopMusic: function () {
    var v = this.music;
    if (!v || v.stopped) return;
    v.stopped = true;
    v.pending = false;
    this.halt(v);
    Module._qm_web_audio_ended(-1);
  },

  pauseMusic: function (paused) {
    this.pauseVoice(this.music, paused, this.musicGain, function () {
      Module._qm_web_audio_ended(-1);
    });
  },
};
