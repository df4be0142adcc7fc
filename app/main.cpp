#include <cstdio>

int main() {
    std::puts("Sum Siege");
    return 0;
}
