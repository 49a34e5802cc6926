#pragma once
// The two built-in sounds. Silent where there is no audio output; callable from any thread.
namespace ui {

enum class Sound { Click, Message };

void Play(Sound sound);

}  // namespace ui
