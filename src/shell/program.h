#pragma once
// The program's spine: modules start in a fixed order, the three windows
// are created in a fixed order, the message loop runs, and everything
// ends in reverse. Tests run the same steps on the headless backend.
namespace Program {

void StartModules();
void CreateForms();  // BackGround, Form1, MenuForm
void DestroyForms();
void ShutDownModules();
// What the reader chose in an earlier run and the windows must show: full
// screen, once the title is shown.
void RestoreChoices();

// All of it around the message loop; the backend must be installed.
int Run();

}  // namespace Program
