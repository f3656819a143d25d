#pragma once
// The groups of GUI checks; each starts from a folder holding only the two executables.

void RunFirstStartChecks();  // the "Not Found" box, the default parameter.ini
void RunMainWindowChecks();  // classes, title, layout at 800 x 600, initial values, screenshot
void RunBigButtonChecks();   // hover, status text, disabled buttons
void RunToggleChecks();      // the "＋"/"×" pair and "●"
void RunPlacementChecks();   // the window reopens where it was, within the screen
void RunOpenDialogChecks();  // left and right release of "元画像読込" with a picture chosen
void RunEffectSaveChecks();     // loads, the effect both ways, reload, the three save modes against lumivert-cli
void RunDragDropChecks();       // one and two dropped files, dragging the picture
void RunSliderPresetChecks();    // slider thumbs, typed values, presets C and F
void RunZoomScrollChecks();      // zoom buttons and dialog, scroll bars by line and by thumb
void RunSaveMessageChecks();     // the messages of the save path, a cancelled save
void RunRightReleaseDropChecks(); // a file dropped after each big button's right release
void RunFormatChecks();          // PNG and JPEG opened, dropped and saved, against lumivert-cli
void RunFileNameChecks();        // café_사진_🌟.png opened, dropped and saved as 出力_🌟.png
void RunGalleryChecks();         // the effect gallery from the list's menu: forty thumbnails, click, double click
void RunInterfaceLanguageChecks(); // the texts in the display language and with --lang ja|en
