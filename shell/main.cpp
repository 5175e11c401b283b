// The process entry. Until the shell lands, this only proves that the build links.
int main()
{
    return 0;
}
