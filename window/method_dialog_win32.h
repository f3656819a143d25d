#pragma once
// The dialog "ルミベール方法": forward or inverse direction for one application.

// DIALOG 101 over workspace.transformDirection; 1 after OK, 0 after cancel.
int TransformMethodDialog();
