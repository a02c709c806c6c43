#include <iostream>
int main() { std::cout << "zentrik-cli\n"; return 0; }
