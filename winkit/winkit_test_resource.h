// Dialog templates of the layer's tests.
#pragma once

#define IDD_PLAIN 100
#define IDD_CLASSED 101
#define IDC_NAME_EDIT 1001
#define IDC_GO_BUTTON 1002
