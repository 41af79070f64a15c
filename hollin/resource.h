// Resource and control identifiers of hollin.
#pragma once

#define IDD_FORM1 100

#define IDC_LABEL1 1001
#define IDC_LABEL2 1002
#define IDC_LABEL3 1003
#define IDC_LABEL4 1004
#define IDC_LABEL5 1005
#define IDC_LABEL6 1006
#define IDC_LABEL7 1007
#define IDC_COMMAND1 1101
#define IDC_COMMAND2 1102
