<?php

namespace Acme\Bundle\ContactBundle;

use Symfony\Component\HttpKernel\Bundle\Bundle;

class AcmeContactBundle extends Bundle
{
}
