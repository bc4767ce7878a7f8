#pragma once
// BackgroundMusic: the music channel as the parts that must quiet it see it (a video
// pauses the music while it plays its own sound track).  The audio manager implements
// it and registers through Collaborator<BackgroundMusic>.
namespace lantern {

class BackgroundMusic {
public:
    virtual ~BackgroundMusic() = default;
    // Pause only what is playing; resume only a channel that has a clip.
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

}  // namespace lantern
