#include "win32_sound.h"

#include <algorithm>
#include <cmath>

#include "../chart_sound.h"

namespace ui::win32 {
namespace {

// Every device the mapper reaches takes CD quality, converting if it must.
constexpr int kRate = 48000;

// Two channels, left then right.
constexpr WORD kChannels = 2;

WAVEFORMATEX StereoFormat(int rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kChannels;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = kChannels * 2;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return format;
}

}  // namespace

SoundOutput::SoundOutput(SoundListener& listener, HWND window)
    : listener_(listener), window_(window) {}

SoundOutput::~SoundOutput() {
  Close();
}

int SoundOutput::Rate() const {
  return waveOutGetNumDevs() > 0 ? kRate : 0;
}

bool SoundOutput::Play(const std::vector<float>& frames, int rate) {
  Close();
  pcm_.resize(frames.size());
  std::transform(frames.begin(), frames.end(), pcm_.begin(), ChartSound::Pcm16);
  const WAVEFORMATEX format = StereoFormat(rate);
  if (waveOutOpen(&out_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(window_), 0,
                  CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    out_ = nullptr;
    return false;
  }
  header_ = WAVEHDR{};
  header_.lpData = reinterpret_cast<LPSTR>(pcm_.data());
  header_.dwBufferLength = static_cast<DWORD>(pcm_.size() * sizeof(std::int16_t));
  if (waveOutPrepareHeader(out_, &header_, sizeof header_) != MMSYSERR_NOERROR ||
      waveOutWrite(out_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
    Close();
    return false;
  }
  SetTimer(window_, kTimer, 20, nullptr);
  return true;
}

void SoundOutput::Stop() {
  Close();
}

// The buffer came back: played out, or cut short by a fault of the output.
void SoundOutput::Done(HWAVEOUT out) {
  if (!out_ || out != out_) return;  // one this object stopped itself
  MMTIME position{TIME_SAMPLES, {}};
  const bool complete = waveOutGetPosition(out_, &position, sizeof position) == MMSYSERR_NOERROR &&
                        position.wType == TIME_SAMPLES &&
                        position.u.sample + 1 >= pcm_.size() / kChannels;
  Close();
  listener_.SoundEnded(!complete);
}

void SoundOutput::Tick() {
  if (!out_) return;
  MMTIME position{TIME_SAMPLES, {}};
  if (waveOutGetPosition(out_, &position, sizeof position) != MMSYSERR_NOERROR) {
    Close();
    return listener_.SoundEnded(true);
  }
  // The core tells an output that stands still, as winmm keeps one whose device went away.
  if (position.wType == TIME_SAMPLES)
    listener_.SoundPlayed(position.u.sample, static_cast<double>(GetTickCount64()));
}

void SoundOutput::Close() {
  if (!out_) return;
  KillTimer(window_, kTimer);
  HWAVEOUT out = out_;
  out_ = nullptr;  // what waveOutReset returns is no news of a sound
  waveOutReset(out);
  waveOutUnprepareHeader(out, &header_, sizeof header_);
  waveOutClose(out);
}

}  // namespace ui::win32
