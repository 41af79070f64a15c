/*
 * Passes every command-line argument, program name included, to scribal::Run and returns its
 * result.
 */
#include <string>
#include <vector>

#include "driver.h"

int main(int argc, char** argv) { return scribal::Run(std::vector<std::string>(argv, argv + argc)); }
