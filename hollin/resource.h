// Resource and control identifiers of hollin.
#pragma once

#define IDD_PROBE_WINDOW 100

#define IDC_HINT1_LABEL 1001   // the three lines of instructions
#define IDC_HINT2_LABEL 1004
#define IDC_HINT3_LABEL 1007
#define IDC_CLASS_LABEL 1003
#define IDC_CLASS_EDIT 1006    // the class name found
#define IDC_HANDLE_LABEL 1002
#define IDC_HANDLE_EDIT 1005   // the handle found
#define IDC_CHECK_BUTTON 1101  // CHECK
#define IDC_END_BUTTON 1102    // END
