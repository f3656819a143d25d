#pragma once
// Resource and dialog-control identifiers, shared by the resource script and the program.

#define IDI_PROGRAM 401

// Button pictures: active, normal, disabled for each big button in creation order.
#define IDB_LOAD_TARGET_ACTIVE 301
#define IDB_LOAD_TARGET_NORMAL 302
#define IDB_LOAD_TARGET_DISABLED 303
#define IDB_ZOOM_IN_ACTIVE 304
#define IDB_ZOOM_IN_NORMAL 305
#define IDB_ZOOM_IN_DISABLED 306
#define IDB_ZOOM_OUT_ACTIVE 307
#define IDB_ZOOM_OUT_NORMAL 308
#define IDB_ZOOM_OUT_DISABLED 309
#define IDB_SAVE_ACTIVE 310
#define IDB_SAVE_NORMAL 311
#define IDB_SAVE_DISABLED 312
#define IDB_EFFECT_ACTIVE 313
#define IDB_EFFECT_NORMAL 314
#define IDB_EFFECT_DISABLED 315
#define IDB_LOAD_BACKGROUND_ACTIVE 316
#define IDB_LOAD_BACKGROUND_NORMAL 317
#define IDB_LOAD_BACKGROUND_DISABLED 318
#define IDB_RELOAD_ACTIVE 319
#define IDB_RELOAD_NORMAL 320
#define IDB_RELOAD_DISABLED 321

#define IDD_TRANSFORM_METHOD 101
#define IDD_RESIZE 102
#define IDD_ZOOM 103
#define IDD_SAVE_MODE 104

// Zoom dialog: 1001 (1/256) .. 1008 (1/2), 1009 actual size, 1010 (2) .. 1017 (256).
#define IDC_ZOOM_FIRST 1001
#define IDC_ZOOM_ACTUAL 1009
#define IDC_ZOOM_LAST 1017
// Resize dialog: 1018 (64) .. 1025 (8192).
#define IDC_RESIZE_FIRST 1018
#define IDC_RESIZE_LAST 1025
// Save-mode dialog: 1026 internal, 1027 trimmed, 1028 visible.
#define IDC_SAVE_INTERNAL 1026
#define IDC_SAVE_TRIMMED 1027
#define IDC_SAVE_VISIBLE 1028
// Method dialog.
#define IDC_FORWARD 1029
#define IDC_INVERSE 1030
#define IDC_STRICT_REDUCTION 1031
#define IDC_RESIZE_NOTE 1032
