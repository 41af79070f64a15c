// Version of scribal, shared by the version resource and the Linux build.
#pragma once

#define SCRIBAL_PRODUCT_VERSION 1, 0, 2, 0
#define SCRIBAL_FILE_VERSION 3, 0, 0, 0
#define SCRIBAL_PRODUCT_VERSION_TEXT "1.0.2.0"
#define SCRIBAL_FILE_VERSION_TEXT "3.0.0.0"
