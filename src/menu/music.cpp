#include "menu/music.h"

#include "menu/sysmenu_state.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/replay.h"

namespace Main {

MediaPlayer Player;

void SetUpMusic() {
    MusicAvailable = true;
    Player.DeviceType = "Sequencer";
    Player.FileName = Common::DataPath("music\\title.bgm");
    Player.NotifyWindow = Form1->Handle();
    try {
        Player.Open();
    } catch (const platform::Error&) {
        // Reported below as a plain message, not as an error box.
    }
    if (Player.Error() != 0) {
        MusicAvailable = false;
        platform::App::ShowMessage(Player.ErrorMessage());
        return;
    }
    if (!SysMenu::BGMOFFChecked) Player.Play();  // music off since the last run
}

bool ChangeMusic(const std::string& name) {
    if (!MusicAvailable) return true;
    if (Replay::KeepMusic(name)) return true;  // started where the replay ends
    Player.Close();
    const std::string path = Common::DataPath("music\\" + name);
    if (!platform::FileExists(path)) {
        platform::App::ShowMessage(
            NamingFile("ファイルが見つかりません。\r再インストールしてください。", path));
        return false;
    }
    Player.FileName = path;
    Player.Open();
    if (SysMenu::BGMOFFChecked)
        Player.Stop();  // opened at its start, and left there
    else
        Player.Play();
    return true;
}

}  // namespace Main

namespace Music {

void StartUp() { Main::Player = MediaPlayer{}; }

void ShutDown() { Main::Player.Close(); }

}  // namespace Music
