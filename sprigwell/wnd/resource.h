// Resource and control ids of the browser's window.
#pragma once

// Icons, in image-list order: project, action, function, variable, file,
// folder, open folder, expanded and collapsed node buttons.
#define IDI_PROJECT 104
#define IDI_ACTION 108
#define IDI_FUNCTION 109
#define IDI_VARIABLE 105
#define IDI_FILE 106
#define IDI_FOLDER 107
#define IDI_OPEN_FOLDER 121
#define IDI_EXPANDED 122
#define IDI_COLLAPSED 102

#define IDR_MAIN_MENU 110
#define IDR_VIEW_MENU 123
#define IDR_ACCELERATORS 119

#define IDD_EDITOR 113
#define IDD_NAME 116
#define IDD_FIND 117

// Children of the main window.
#define IDC_TREE 101
#define IDC_STATUS 102

// Editor settings dialog.
#define IDC_EDITOR_PATH 1001
#define IDC_EDITOR_BROWSE 1002
#define IDC_EDITOR_OPTIONS 1003
#define IDC_EDITOR_HELP 1004
// Name dialog.
#define IDC_NAME_EDIT 1006
#define IDC_NAME_LABEL 1007
// Find dialog.
#define IDC_FIND_LIST 1009
#define IDC_FIND_EDIT 1010

// Commands.
#define IDM_EXIT 40001
#define IDM_ADD_FILES 40003
#define IDM_EDITOR_SETTINGS 40004
#define IDM_SORT_BY_TYPE 40005
#define IDM_SORT_BY_NAME 40006
#define IDM_NEW_PROJECT 40011
#define IDM_NEW_FOLDER 40015
#define IDM_PROJECT_SETTINGS 40016
#define IDM_PROPERTIES 40017
#define IDM_FIND 40018
#define IDM_BACKGROUND 40019
#define IDM_NO_BACKGROUND 40020
